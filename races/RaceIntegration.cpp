/*
 * Runs the local race from typed number to finish list. Awake makes the controls, Start subscribes
 * to them and loads the names, and a valid number then hangs a field of marbles on the registered
 * pegs. Starting releases that field, Finished collects names as marbles arrive, and stopping
 * destroys the marbles and hangs a new field. Marbles are destroyed and tags flipped through
 * static events, while ownedBall and fieldNames_ record the current field and are rebuilt at each
 * spawn.
 */
#include "races/RaceIntegration.h"

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "races/RaceBall.h"
#include "races/RaceCore.h"
#include "races/RaceField.h"
#include "races/RaceNames.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace tumblewick {

// Static, so a listener can subscribe without a reference to the controller.
engine::Event<> RaceIntegration::KillAllRaceBalls;
engine::Event<> RaceIntegration::ToggleMarbleName;

void RaceIntegration::Awake() {
    MakeControls();
}

void RaceIntegration::MakeControls() {
    // With no parent or no template path, the references set from scene data are used as they are.
    if (!controlsParent || controlsTemplate.empty()) return;
    engine::GameObject* made = MakeFromContent(engine(), controlsTemplate, controlsParent.Get(),
                                               "RaceIntegration: no race controls");
    if (!made) return;
    controls = made;
    // The slot's type picks the component to fetch. A name that isn't found leaves the slot with
    // its earlier reference.
    auto find = [made]<class T>(engine::Ref<T>& slot, const char* name) {
        if (engine::GameObject* object = made->FindDescendant(name))
            slot = object->GetComponent<T>();
    };
    find(numberBallsRacingInput, "RaceNumberInput");
    find(namesInput, "RaceNamesInput");
    find(finishedNameList, "Finish List");
    find(startRaceButton, "StartRace");
    find(stopRaceButton, "StopRace");
    find(toggleNamesButton, "ToggleMarbleNames");
    find(clearNamesButton, "ClearNames");
    find(deletePegsButton, "DeleteRacePiece");
    find(useNamesButton, "UseRaceNames");
}

// Runs after Awake, so the controls found there are ready to be subscribed to. Passing this as the
// owner lets OnDestroy remove the subscriptions again.
void RaceIntegration::Start() {
    if (numberBallsRacingInput)
        numberBallsRacingInput->onValueChanged.Subscribe(
            [this](const std::string&) { RaceNumberChanged(); }, this);
    WireControls();
    LoadNames();
}

void RaceIntegration::WireControls() {
    const std::pair<engine::Ref<engine::Button>*, void (RaceIntegration::*)()> controls[] = {
        {&startRaceButton, &RaceIntegration::StartRace},
        {&stopRaceButton, &RaceIntegration::StopRace},
        {&toggleNamesButton, &RaceIntegration::ToggleMarbleNames},
        {&clearNamesButton, &RaceIntegration::ClearNames},
        {&deletePegsButton, &RaceIntegration::DeleteRacePiece},
        {&useNamesButton, &RaceIntegration::UseRaceNames},
    };
    // Buttons that were neither set nor found are skipped, so a partial set of controls still
    // works.
    for (auto [button, operation] : controls)
        if (*button) (*button)->onClick.Subscribe(this, operation);
}

void RaceIntegration::OnDestroy() {
    if (numberBallsRacingInput) numberBallsRacingInput->onValueChanged.Unsubscribe(this);
    for (auto* button : {&startRaceButton, &stopRaceButton, &toggleNamesButton, &clearNamesButton,
                         &deletePegsButton, &useNamesButton})
        if (*button) (*button)->onClick.Unsubscribe(this);
}

void RaceIntegration::LoadNames() {
    const engine::DataFolder* data = engine().Service<SaveFolder>().folder();
    const auto& content = engine().Service<GameContent>().resources().contentRoot();
    raceNames = LoadRaceNames(content / contentNames, data);
}

void RaceIntegration::SetStarterPegs(engine::GameObject& racePegs) {
    raceStarterPegs = &racePegs;
}

void RaceIntegration::RaceNumberChanged() {
    // A missing input field counts as 0 racers, which is below kMinRacers and so spawns nothing.
    numberBallsRacing =
        numberBallsRacingInput ? ParseRacerCount(numberBallsRacingInput->text()) : 0;
    // Outside 2 to 100 the hanging field is left alone: typing 1 on the way to 15 spawns nothing,
    // and the 15 then replaces the old field.
    if (numberBallsRacing >= kMinRacers && numberBallsRacing <= kMaxRacers) SpawnRaceMarbles();
}

void RaceIntegration::SpawnRaceMarbles() {
    // The old field goes before any check, so missing pegs or a failed load leave no marbles
    // recorded.
    KillAllRaceBalls.Raise();
    ownedBall.clear();
    fieldNames_.clear();
    engine::GameObject* pegs = raceStarterPegs.Get();
    // Pegs queued for destruction may still be reachable through the reference, and marbles hung
    // on them would go with them.
    if (!pegs || pegs->isBeingDestroyed()) return;
    auto tmpl = engine().Service<GameContent>().resources().Load(raceBall);
    if (!tmpl) {
        engine::Log::Error("RaceIntegration: no race marble: " + tmpl.error());
        return;
    }
    // FieldNames makes each name distinct, which ownedBall relies on: a repeated key would
    // overwrite an entry, and that marble would never be released.
    const std::vector<std::string> names = FieldNames(raceNames, numberBallsRacing);
    for (const std::string& name : names) {
        raceStarterPos = pegs->position();
        engine::GameObject& marble = HangAbovePegs(engine(), **tmpl, *pegs);
        newBall = &marble;
        auto* race = marble.GetComponent<RaceBall>();
        if (!race) {
            engine::Log::Error("RaceIntegration: " + raceBall + " has no RaceBall");
            // The marble isn't in ownedBall yet, so it must be destroyed here. The rest come from
            // the same template, so the loop ends.
            engine().Destroy(marble);
            return;
        }
        race->RaceName(name);
        ownedBall[name] = race;
        fieldNames_.push_back(name);
    }
}

void RaceIntegration::DetachMyBalls() {
    for (auto& [name, marble] : ownedBall) {
        RaceBall* race = marble.Get();
        // Marbles can vanish while the map still lists them, so each reference is checked before
        // its marble is released.
        if (race && !race->gameObject().isBeingDestroyed()) DropFromPegs(race->gameObject());
    }
}

void RaceIntegration::StartRace() {
    // A restart goes through StopRace, which hangs a fresh field when the number is valid, so
    // DetachMyBalls has new marbles to release. A first start releases the field already hanging.
    if (inRace) StopRace();
    DetachMyBalls();
    inRace = true;
}

void RaceIntegration::StopRace() {
    inRace = false;
    KillAllRaceBalls.Raise();
    finishedPlace = 0;
    finishers_.clear();
    ShowFinishList();
    // Comes last, so the new field hangs after the old marbles are told to go and the finish list
    // is reset.
    RaceNumberChanged();
}

void RaceIntegration::CleanBalls() {
    if (numberBallsRacingInput) numberBallsRacingInput->SetText("");
    KillAllRaceBalls.Raise();
    ownedBall.clear();
    fieldNames_.clear();
}

void RaceIntegration::DeleteRacePiece() {
    // Without pegs no race can go on: the rolling marbles and the number go with them.
    StopRace();
    // StopRace may just have hung a fresh field on these pegs, so the marbles are cleared again
    // before the pegs go.
    CleanBalls();
    if (engine::GameObject* pegs = raceStarterPegs.Get()) engine().Destroy(*pegs);
    raceStarterPegs = nullptr;
    ClearNames();
}

void RaceIntegration::ClearNames() {
    ownedBall.clear();
    fieldNames_.clear();
    // Only the names in memory are dropped; the names file stays, and LoadNames reads it again.
    raceNames.clear();
    finishers_.clear();
    ShowFinishList();
}

std::string RaceIntegration::GetName(int num) const {
    if (num < 0) return {};
    // The whole field up to num is built because a suffix depends on the names before it: with Ann
    // stored twice, place 1 is "Ann (2)".
    const std::vector<std::string> names = FieldNames(raceNames, num + 1);
    return names.back();
}

void RaceIntegration::Finished(const std::string& finishedName) {
    finishedPlace += 1;
    // The count goes on past the limit while the list doesn't: with a limit of 10, the eleventh
    // finisher makes finishedPlace 11 and isn't listed.
    if (finishedPlace > winnerLimit) return;
    finishers_.push_back(finishedName);
    ShowFinishList();
}

void RaceIntegration::ShowFinishList() {
    if (!finishedNameList) return;
    std::string text;
    for (size_t i = 0; i < finishers_.size(); ++i)
        text += std::to_string(i + 1) + ": " + finishers_[i] + "\n";
    finishedNameList->text = text;
}

void RaceIntegration::ToggleMarbleNames() {
    // The event carries no value, so this flag follows the tags' state by flipping along with each
    // raise.
    tagsShown_ = !tagsShown_;
    ToggleMarbleName.Raise();
}

void RaceIntegration::UseRaceNames() {
    const RaceCore core(engine());
    const std::vector<std::string> pasted =
        ParsePastedNames(namesInput ? namesInput->text() : std::string());
    if (pasted.empty()) {
        core.ShowHelp("Type or paste names first:\none a line or separated by commas");
        return;
    }
    const engine::DataFolder* data = engine().Service<SaveFolder>().folder();
    // A failed save returns before LoadNames, so the current names and field stay as they were.
    if (!data || !StoreRaceNames(*data, pasted)) {
        core.ShowHelp("The names could not be saved");
        return;
    }
    LoadNames();
    core.ShowHelp(std::to_string(raceNames.size()) + " race names saved");
    // A running race keeps its marbles and names; the new names then take effect at the next
    // spawn.
    if (!inRace) RaceNumberChanged();
}

}  // namespace tumblewick
