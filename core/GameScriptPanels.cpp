// The pop-up panel rules of GameScript: which panels open and close which, the tap outside and
// Escape, and the delete prompt.
#include "core/GameScript.h"
#include "core/PanelScript.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "look/ColorScript.h"
#include "pieces/PieceSpawner.h"

namespace tumblewick {

namespace {

constexpr const char* kStartupPanel = "Startup Panel";
constexpr const char* kNewsPanel = "News Panel";
constexpr const char* kOptionsPanel = "Advanced Options Panel";
constexpr const char* kCredPanel = "Cred Panel";
constexpr const char* kHelpPanel = "Help Panel";
constexpr const char* kDeletePrompt = "Delete All Pieces Prompt Panel";
constexpr const char* kQuitPanel = "Quit Panel";
constexpr const char* kScreenOptions = "MobileScreenOptionsPanel";

bool Contains(engine::GameObject& object, engine::Vec2 screen) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect && rect->ContainsScreenPoint(screen);
}

}  // namespace

void GameScript::PopUpPanel(engine::GameObject& panel, bool toggle) {
    PlayButtonPush();
    panel.SetActive(toggle);
    ApplyPanelRule(panel, toggle);
}

void GameScript::ApplyPanelRule(engine::GameObject& panel, bool opened) {
    const std::string& name = panel.name();
    if (name == kHelpPanel) {
        if (opened) {
            PopUpPanel(kCredPanel, false);
            PopUpPanel(kOptionsPanel, false);
            ShowExportedSave();
        } else {
            PopUpPanel(kCredPanel, true);
        }
    } else if (name == kNewsPanel) {
        if (opened) {
            PopUpPanel(kCredPanel, false);
            PopUpPanel(kOptionsPanel, false);
        } else if (fromStartup) {
            fromStartup = false;
        } else {
            PopUpPanel(kCredPanel, true);
        }
    } else if (name == "Twitch Panel" || name == "Tip Panel" || name == kCredPanel) {
        PopUpPanel(kOptionsPanel, !opened);
    } else if (name == kDeletePrompt) {
        // The prompt stands alone: whatever was open behind it goes.
        CloseAllPanels();
        panel.SetActive(opened);
    } else if (name == kStartupPanel && !opened && fromStartup) {
        // The news tells what this version brought: a save this version wrote has seen it.
        if (loadedVersion != currentVersion)
            PopUpPanel(kNewsPanel, true);
        else
            fromStartup = false;
        loadedVersion = currentVersion;
    }
}

void GameScript::PopUpPanel(const std::string& panelName, bool toggle, const std::string& flag) {
    if (panelName == kStartupPanel && flag == "firstLoad") firstTime = true;
    if (!popUpPanelCanvas) {
        engine::Log::Error("GameScript: no pop-up panel canvas; cannot show " + panelName);
        return;
    }
    // A rule may show or hide siblings while this walks them; the list itself never changes.
    const std::vector<engine::GameObject*> panels = popUpPanelCanvas->children();
    bool found = false;
    for (engine::GameObject* panel : panels) {
        if (panel->name() != panelName) continue;
        found = true;
        PopUpPanel(*panel, panel->activeSelf() ? false : toggle);
    }
    if (!found) engine::Log::Error("GameScript: no pop-up panel named " + panelName);
}

void GameScript::CloseCurrentPanel() {
    // The innermost thing open goes first: a pop-up window over everything, then a colour
    // picker, then a side panel; only with nothing open does Escape offer to quit. The shop
    // stays: it is the game's own bar, open nearly all the time.
    if (popUpPanelCanvas) {
        const std::vector<engine::GameObject*> panels = popUpPanelCanvas->children();
        for (engine::GameObject* panel : panels) {
            if (!panel->activeSelf()) continue;
            PopUpPanel(*panel, false);
            return;
        }
    }
    if (ColorScript* colours = ColorScript::i(engine()); colours && colours->ClosePicker()) return;
    for (const auto* side : {&rightPanel, &leftPanel}) {
        auto* panel =
            *side && (*side)->activeInHierarchy() ? (*side)->GetComponent<PanelScript>() : nullptr;
        if (panel && panel->GetPanelState()) {
            panel->TogglePanel();
            return;
        }
    }
    PopUpPanel(kQuitPanel, true);
}

void GameScript::CloseAllPanels() {
    if (!popUpPanelCanvas) return;
    for (engine::GameObject* panel : popUpPanelCanvas->children()) panel->SetActive(false);
}

bool GameScript::GetPanelActive() const {
    if (!popUpPanelCanvas) return false;
    for (const engine::GameObject* panel : popUpPanelCanvas->children())
        if (panel->activeSelf()) return true;
    return false;
}

void GameScript::QuitGame() {
    // The engine tells every component on the way out, so the game saves before it ends.
    engine().Service<engine::Application>().Quit();
}

void GameScript::DeleteAllPieces() {
    // The selection panel would otherwise keep showing a piece that is gone.
    DeSelectSlide(false);
    if (engine::GameObject* spawner = engine().FindWithTag("spawnerTag"))
        if (auto* pieces = spawner->GetComponent<PieceSpawner>()) pieces->KillAllPieces(true);
    AudioCall("refund");
    CloseAllPanels();
    ShowHelp("All Pieces Deleted");
}

bool GameScript::PressedThisFrame(engine::Vec2& screen) const {
    // The pointer reader's DownClick takes this over when it arrives: a mouse press or a new
    // touch, in the interface's logical pixels.
    const engine::InputState& input = engine().Service<engine::Input>().state();
    engine::EventSystem& events = engine().Service<engine::EventSystem>();
    if (input.GetMouseButtonDown(0)) return events.PointerPosition(engine::kMousePointerId, screen);
    for (int i = 0; i < input.touchCount(); ++i) {
        engine::Touch touch = input.GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began)
            return events.PointerPosition(touch.id, screen);
    }
    return false;
}

void GameScript::ClosePanelTappedOutside() {
    engine::Vec2 screen;
    if (!popUpPanelCanvas || !PressedThisFrame(screen)) return;
    const std::vector<engine::GameObject*> panels = popUpPanelCanvas->children();
    for (engine::GameObject* panel : panels) {
        if (!panel->activeSelf()) continue;
        if (panel->name() != kStartupPanel) {
            if (Contains(*panel, screen)) continue;
            engine::GameObject* screenOptions =
                panel->name() == kOptionsPanel ? panel->FindChild(kScreenOptions) : nullptr;
            if (screenOptions && screenOptions->activeSelf() && Contains(*screenOptions, screen))
                continue;
        }
        PopUpPanel(*panel, false);
        return;
    }
}

}  // namespace tumblewick
