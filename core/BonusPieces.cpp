/*
 * Chooses two spots clear of the placed pieces, puts gold pieces there and moves them when a
 * period has passed. The timer check asks StepAt what to do, clears the old pieces on a move, then
 * searches, stores the spots and spawns from them. Every spawn whose template loads ends in
 * SetBonusPieces, which fills the two slots and applies the options switch. The stored spots
 * outlive the pieces, so switching back on needs no new search.
 */
#include "core/BonusPieces.h"

#include <string>

#include "engine/graphics/Renderer.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "persistence/PieceRegistry.h"
#include "services/GameContent.h"

namespace tumblewick {

namespace {

// A distance exactly equal to the limit passes: with distance 5, a candidate 3 across and 4 up
// from a piece is clear. With no pieces, any candidate is.
bool ClearOfPieces(engine::Vec3 candidate, std::span<const PieceData> pieces, float distance) {
    for (const PieceData& piece : pieces)
        if ((candidate.xy() - piece.Position.xy()).Length() < distance) return false;
    return true;
}

// Gone from view and from tag searches at once; the object itself goes at the end of the step.
void RemoveBonusPiece(engine::GameObject& object) {
    object.SetActive(false);
    object.engine().Destroy(object);
}

// A removed object lives on until the end of the step, so a filled slot alone does not prove that
// the piece is still on the field.
bool BonusPieceExists(const engine::Ref<engine::GameObject>& piece) {
    return piece && !piece->isBeingDestroyed();
}

void RemoveAllBonusPieces(engine::Engine& engine) {
    for (engine::GameObject* piece : engine.FindGameObjectsWithTag(kBonusTag))
        RemoveBonusPiece(*piece);
}

void GildBonusPiece(engine::GameObject& piece) {
    if (auto* renderer = piece.GetComponentInChildren<engine::Renderer>()) {
        engine::Material& material = renderer->material();
        material.SetColor(engine::Material::kColorMain, kBonusGold);
        material.SetColor(engine::Material::kColorShade, kBonusGold);
    }
}

// Removes both pieces; only logs when the first is not on the field.
void RemoveBothBonusPieces(std::array<engine::Ref<engine::GameObject>, 2>& pieces,
                           const char* whenMissing) {
    if (!BonusPieceExists(pieces[0])) {
        engine::Log::Info(whenMissing);
        return;
    }
    for (auto& piece : pieces)
        if (BonusPieceExists(piece)) RemoveBonusPiece(*piece);
}

}  // namespace

BonusSpots SearchBonusSpots(std::span<const PieceData> pieces, float distance,
                            const std::function<engine::Vec3()>& nextCandidate, int attempts) {
    const engine::Vec3 unset;
    BonusSpots spots;
    // Rejected candidates use up attempts too, so the loop ends even on a full field, perhaps with
    // one or both spots still at the origin.
    for (int i = 0; i < attempts && !spots.found; ++i) {
        engine::Vec3 candidate = nextCandidate();
        if (!ClearOfPieces(candidate, pieces, distance)) continue;
        // A candidate at the origin leaves first equal to unset, so the next clear one takes its
        // place. Unlike the test against pieces, a second spot exactly at distance from the first
        // is refused.
        if (spots.first == unset) {
            spots.first = candidate;
        } else if ((candidate - spots.first).Length() > distance) {
            spots.second = candidate;
            spots.found = true;
        }
    }
    return spots;
}

void BonusPieces::SpawnBonuses() {
    engine::Random& random = host_.engine().random();
    BonusSpots spots = SearchBonusSpots(registry_.pieceData, bonusDistance, [&random] {
        // Integer spots from -90 to 89 across and -50 to 49 up.
        return engine::Vec3(static_cast<float>(random.Range(-90, 90)),
                            static_cast<float>(random.Range(-50, 50)), 0);
    });
    // The spots are stored before the template loads and whatever the switch says, so a later
    // ApplySwitch can use them. The found flag is not consulted here.
    b1Pos = spots.first;
    b2Pos = spots.second;
    bonusPoses = {b1Pos, b2Pos};
    SpawnBonuses(bonusPoses);
}

void BonusPieces::SpawnBonuses(const std::array<engine::Vec3, 2>& poses) {
    auto bonus = host_.engine().Service<GameContent>().resources().Load(kBonusTemplate);
    if (!bonus) {
        engine::Log::Error("Bonus pieces not placed: " + bonus.error());
        return;
    }
    engine::GameObject& first = engine::Instantiate(host_.engine(), **bonus, poses[0], 0);
    engine::GameObject& second = engine::Instantiate(host_.engine(), **bonus, poses[1], 0);
    GildBonusPiece(first);
    GildBonusPiece(second);
    SetBonusPieces(first, second);
}

void BonusPieces::SetBonusPieces(engine::GameObject& first, engine::GameObject& second) {
    bonusPieces = {engine::Ref<engine::GameObject>(first), engine::Ref<engine::GameObject>(second)};
    // With the switch off, the slots still refer to the two objects until they are destroyed;
    // BonusPieceExists already reports them as gone.
    if (BonusPiecesSwitchedOff()) {
        RemoveBonusPiece(first);
        RemoveBonusPiece(second);
    }
}

bool BonusPieces::BonusPiecesSwitchedOff() const {
    return toggleBonus && !toggleBonus->isOn();
}

void BonusPieces::DespawnBonuses() {
    RemoveBothBonusPieces(bonusPieces, "Tried to despawn bonus pieces that don't exist");
}

void BonusPieces::ApplySwitch() {
    if (!BonusPiecesSwitchedOff()) {
        SpawnBonuses(bonusPoses);
        return;
    }
    RemoveBothBonusPieces(bonusPieces, "Bad bonus piece code located");
}

BonusPieces::TimerStep BonusPieces::StepAt(int64_t lastEpoch, int64_t now, int timer) {
    if (lastEpoch < 1) return TimerStep::FirstSpots;
    // The comparison is strict: with a last move at 1000 and a timer of 86400, 87400 still waits
    // and 87401 moves.
    return now - lastEpoch > timer ? TimerStep::Move : TimerStep::Wait;
}

void BonusPieces::CheckBonusTimer() {
    const int64_t now = host_.engine().EpochSeconds();
    switch (StepAt(lastBonusEpoch, now, bonusTimer)) {
        case TimerStep::FirstSpots:
            lastBonusEpoch = now;
            SpawnBonuses();
            break;
        case TimerStep::Move:
            // Clearing goes by tag, so it must come before the spawn or it would take the new
            // pieces as well.
            RemoveAllBonusPieces(host_.engine());
            SpawnBonuses();
            // The search may take a moment on a crowded field; the next period starts after it.
            lastBonusEpoch = host_.engine().EpochSeconds();
            break;
        case TimerStep::Wait:
            break;
    }
}

int64_t BonusPieces::GetBonusCountdown() const {
    // Reaches 0 while StepAt still waits; the move comes at -1. Before the first spots the epoch
    // is 0, which makes the result hugely negative.
    return lastBonusEpoch + bonusTimer - host_.engine().EpochSeconds();
}

}  // namespace tumblewick
