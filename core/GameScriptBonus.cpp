/*
 * Places a pair of gold-coloured bonus pieces on the field and replaces them once a timer runs
 * out. CheckBonusTimer drives the cycle: it clears the old pair, searches for two new spots, and
 * spawning ends in SetBonusPieces, which records the pair and removes it again if the switch is
 * off. The spots stay in bonusPoses, so the switch can bring the pair back in the same place.
 */
#include <string>

#include "core/BonusPieces.h"
#include "core/GameScript.h"
#include "engine/graphics/Renderer.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "services/GameContent.h"

namespace tumblewick {

namespace {

// Gone from view and from tag searches at once; the object itself goes at the end of the step.
void Remove(engine::GameObject& object) {
    object.SetActive(false);
    object.engine().Destroy(object);
}

// Destruction is deferred, so a reference can still be set while its object is already on the way
// out; both conditions are needed.
bool Exists(const engine::Ref<engine::GameObject>& piece) {
    return piece && !piece->isBeingDestroyed();
}

void RemoveAllBonusPieces(engine::Engine& engine) {
    for (engine::GameObject* piece : engine.FindGameObjectsWithTag(kBonusTag)) Remove(*piece);
}

void Gild(engine::GameObject& piece) {
    if (auto* renderer = piece.GetComponentInChildren<engine::Renderer>()) {
        engine::Material& material = renderer->material();
        material.SetColor(engine::Material::kColorMain, kBonusGold);
        material.SetColor(engine::Material::kColorShade, kBonusGold);
    }
}

}  // namespace

void GameScript::SpawnBonuses() {
    engine::Random& random = engine().random();
    BonusSpots spots = SearchBonusSpots(pieceData, bonusDistance, [&random] {
        // Integer spots from -90 to 89 across and -50 to 49 up.
        return engine::Vec3(static_cast<float>(random.Range(-90, 90)),
                            static_cast<float>(random.Range(-50, 50)), 0);
    });
    b1Pos = spots.first;
    b2Pos = spots.second;
    bonusPoses = {b1Pos, b2Pos};
    SpawnBonuses(bonusPoses);
}

// Does not store poses in bonusPoses. If the template fails to load, the recorded pair stays as it
// was.
void GameScript::SpawnBonuses(const std::array<engine::Vec3, 2>& poses) {
    auto bonus = engine().Service<GameContent>().resources().Load(kBonusTemplate);
    if (!bonus) {
        engine::Log::Error("Bonus pieces not placed: " + bonus.error());
        return;
    }
    engine::GameObject& first = engine::Instantiate(engine(), **bonus, poses[0], 0);
    engine::GameObject& second = engine::Instantiate(engine(), **bonus, poses[1], 0);
    Gild(first);
    Gild(second);
    SetBonusPieces(first, second);
}

void GameScript::SetBonusPieces(engine::GameObject& first, engine::GameObject& second) {
    bonusPieces = {engine::Ref<engine::GameObject>(first), engine::Ref<engine::GameObject>(second)};
    // A pair spawned while the switch is off goes at once, but its spots and the timer still
    // advance.
    if (BonusPiecesSwitchedOff()) {
        Remove(first);
        Remove(second);
    }
}

bool GameScript::BonusPiecesSwitchedOff() const {
    // A scene without the toggle counts as switched on.
    return toggleBonus && !toggleBonus->isOn();
}

void GameScript::DespawnBonuses() {
    if (!Exists(bonusPieces[0])) {
        engine::Log::Info("Tried to despawn bonus pieces that don't exist");
        return;
    }
    for (auto& piece : bonusPieces)
        if (Exists(piece)) Remove(*piece);
}

void GameScript::ToggleBonusPieces() {
    PlayButtonPush();
    if (!BonusPiecesSwitchedOff()) {
        // Reuses the stored spots and leaves lastBonusEpoch alone, so switching does not restart
        // the countdown.
        SpawnBonuses(bonusPoses);
        return;
    }
    if (!Exists(bonusPieces[0])) {
        engine::Log::Info("Bad bonus piece code located");
        return;
    }
    for (auto& piece : bonusPieces)
        if (Exists(piece)) Remove(*piece);
}

void GameScript::CheckBonusTimer() {
    int64_t now = engine().EpochSeconds();
    // An epoch below 1 means no spawn time is recorded yet, so the first pair appears immediately.
    if (lastBonusEpoch < 1) {
        lastBonusEpoch = now;
        SpawnBonuses();
    } else if (now - lastBonusEpoch > bonusTimer) {
        // Goes by tag rather than bonusPieces, so it also clears tagged pieces that are not
        // recorded there.
        RemoveAllBonusPieces(engine());
        SpawnBonuses();
        lastBonusEpoch = engine().EpochSeconds();
    }
}

int64_t GameScript::GetBonusCountdown() const {
    // Reaches 0 one second before the respawn, as the timer check is strict: with a start of 1000
    // and a bonusTimer of 600, 1600 gives 0 and 1601 respawns.
    return lastBonusEpoch + bonusTimer - engine().EpochSeconds();
}

}  // namespace tumblewick
