#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "core/RevealControl.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLookup.h"
#include "races/RaceBall.h"
#include "races/RaceIntegration.h"
#include "races/RaceScript.h"
#include "tests/core/EditingFixture.h"

namespace race_test {

/// The game scene with its race controls, played through the pointer as a player plays them:
/// controls are pressed at their centres (their panel opened first, as play scripts do) and
/// fields typed into.
class RaceTest : public editing_test::EditingTest {
protected:
    using EditingTest::EditingTest;

    void SetUp() override {
        EditingTest::SetUp();
        UseSetUpScene();
    }
    void UseSetUpScene() {
        EditingTest::UseSetUpScene();
        race = engine.FindObjectOfType<tumblewick::RaceIntegration>();
        ASSERT_NE(race, nullptr);
    }

    /// Presses the control of this name, opening its panel first when it is closed.
    void Press(const std::string& name) {
        auto& events = engine.Service<engine::EventSystem>();
        if (tumblewick::RevealControl(engine, name)) Frame();
        engine::RectTransform* control = engine::FindPressTarget(events, name);
        ASSERT_NE(control, nullptr) << name;
        Click(engine::PointerPositionOf(events, *control));
        Frame();
    }
    /// Types text into the field of this name, as the keyboard would.
    void Type(const std::string& name, const std::string& text) {
        auto& events = engine.Service<engine::EventSystem>();
        if (tumblewick::RevealControl(engine, name)) Frame();
        auto* field = dynamic_cast<engine::InputField*>(engine::FindControl(events, name));
        ASSERT_NE(field, nullptr) << name;
        field->SetText(text);
        Frame();
    }
    /// The "race" object of the state snapshot, and the whole snapshot.
    nlohmann::json State() { return nlohmann::json::parse(tumblewick::GameStateJson(engine)); }
    nlohmann::json RaceState() { return State()["race"]; }
    /// Pegs made through the race controls, and a field of count marbles hung on them.
    engine::GameObject& MakePegs() {
        Press("MakeRace");
        engine::GameObject* pegs = race->raceStarterPegs.Get();
        if (!pegs) throw std::runtime_error("MakeRace made no pegs");
        return *pegs;
    }
    /// The race marbles alive now.
    std::vector<tumblewick::RaceBall*> RaceMarbles() {
        std::vector<tumblewick::RaceBall*> marbles;
        for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
            if (auto* r = marble->GetComponent<tumblewick::RaceBall>();
                r && !marble->isBeingDestroyed())
                marbles.push_back(r);
        return marbles;
    }
    std::string FinishText() { return race->finishedNameList ? race->finishedNameList->text : ""; }
    std::string NumberText() {
        return race->numberBallsRacingInput ? race->numberBallsRacingInput->text() : "";
    }

    tumblewick::RaceIntegration* race = nullptr;
};

}  // namespace race_test
