/*
 * Shows and hides the pop-up windows under one canvas and decides which neighbours each change
 * affects. Opening or closing a panel looks up a rule by object name in RuleFor; PopUpPanel
 * applies it, and the rule's toggles go through PopUpPanel again, so one click can run a chain of
 * rules. Escape and a press outside a panel end in that same path, while CloseAllPanels skips it.
 * fromStartup and the game's loaded and current versions steer the startup message and the news.
 */
#include "core/PopUpPanels.h"

#include "core/GameScript.h"
#include "core/PanelScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "look/ColorScript.h"

namespace tumblewick {

namespace {

// These must match the object names under the canvas: a panel named differently gets an empty
// rule, and a toggle for a name not found there only logs an error.
constexpr std::string_view kStartupPanel = "Startup Panel";
constexpr std::string_view kNewsPanel = "News Panel";
constexpr std::string_view kOptionsPanel = "Advanced Options Panel";
constexpr std::string_view kCredPanel = "Cred Panel";
constexpr std::string_view kHelpPanel = "Help Panel";
constexpr std::string_view kDeletePrompt = "Delete All Pieces Prompt Panel";
// A plain C string converts by itself to the std::string parameter of PopUpPanel; a string_view
// needs the explicit conversion that the rule toggles use.
constexpr const char* kQuitPanel = "Quit Panel";
constexpr const char* kScreenOptions = "MobileScreenOptionsPanel";

bool PanelContains(engine::GameObject& object, engine::Vec2 screen) {
    // A panel without a RectTransform contains no point, so a press anywhere counts as outside it.
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect && rect->ContainsScreenPoint(screen);
}

}  // namespace

PanelRule PopUpPanels::RuleFor(std::string_view name, bool opened, bool fromStartup,
                               bool versionChanged) {
    PanelRule rule;
    if (name == kHelpPanel) {
        // The order matters: closing the credits runs their own rule, which opens a hidden options
        // panel, and the second toggle closes it again. Swapped, the options would be left showing
        // beside the help.
        if (opened)
            rule.toggles = {{kCredPanel, false}, {kOptionsPanel, false}};
        else
            rule.toggles = {{kCredPanel, true}};
        rule.showExportedSave = opened;
    } else if (name == kNewsPanel) {
        if (opened)
            rule.toggles = {{kCredPanel, false}, {kOptionsPanel, false}};
        else if (fromStartup)
            rule.endStartupSequence = true;
        else
            rule.toggles = {{kCredPanel, true}};
    } else if (name == "Twitch Panel" || name == "Tip Panel" || name == kCredPanel) {
        // These three trade places with the options: opening the tips gives (options, false),
        // closing them gives (options, true).
        rule.toggles = {{kOptionsPanel, !opened}};
    } else if (name == kDeletePrompt) {
        rule.alone = true;
    } else if (name == kStartupPanel && !opened && fromStartup) {
        // The news tells what this version brought: a save this version wrote has seen it.
        if (versionChanged)
            rule.toggles = {{kNewsPanel, true}};
        else
            rule.endStartupSequence = true;
        rule.newsSeen = true;
    }
    return rule;
}

void PopUpPanels::PopUpPanel(engine::GameObject& panel, bool toggle) {
    game_.PlayButtonPush();
    panel.SetActive(toggle);
    const PanelRule rule =
        RuleFor(panel.name(), toggle, fromStartup, game_.loadedVersion != game_.currentVersion);
    for (const auto& [name, open] : rule.toggles) PopUpPanel(std::string(name), open);
    if (rule.showExportedSave) game_.ShowExportedSave();
    if (rule.alone) {
        CloseAllPanels();
        // CloseAllPanels has hidden this panel as well, so its own state is set again.
        panel.SetActive(toggle);
    }
    // After a version change the closing startup message leaves fromStartup true, so that closing
    // the news, not the message, ends the sequence.
    if (rule.endStartupSequence) fromStartup = false;
    if (rule.newsSeen) game_.loadedVersion = game_.currentVersion;
}

void PopUpPanels::PopUpPanel(const std::string& panelName, bool toggle) {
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
        // A showing panel closes whatever toggle says; a hidden one asked to close stays hidden,
        // yet its rule still runs.
        PopUpPanel(*panel, panel->activeSelf() ? false : toggle);
    }
    if (!found) engine::Log::Error("GameScript: no pop-up panel named " + panelName);
}

void PopUpPanels::CloseCurrentPanel() {
    // The innermost thing open goes first: a pop-up window over everything, then a colour
    // picker, then a side panel; only with nothing open does Escape offer to quit. The shop
    // stays: it is the game's own bar, open nearly all the time.
    if (popUpPanelCanvas) {
        const std::vector<engine::GameObject*> panels = popUpPanelCanvas->children();
        for (engine::GameObject* panel : panels) {
            if (!panel->activeSelf()) continue;
            // The rule run here may open another panel, as the startup message may bring the news,
            // so the walk stops at once and leaves that one showing.
            PopUpPanel(*panel, false);
            return;
        }
    }
    if (ColorScript* colours = ColorScript::i(game_.engine()); colours && colours->ClosePicker())
        return;
    for (const auto* side : {&game_.selection.rightPanel, &game_.selection.leftPanel}) {
        auto* panel =
            *side && (*side)->activeInHierarchy() ? (*side)->GetComponent<PanelScript>() : nullptr;
        if (panel && panel->GetPanelState()) {
            panel->TogglePanel();
            return;
        }
    }
    PopUpPanel(kQuitPanel, true);
}

void PopUpPanels::CloseAllPanels() {
    if (!popUpPanelCanvas) return;
    for (engine::GameObject* panel : popUpPanelCanvas->children()) panel->SetActive(false);
}

bool PopUpPanels::GetPanelActive() const {
    if (!popUpPanelCanvas) return false;
    for (const engine::GameObject* panel : popUpPanelCanvas->children())
        if (panel->activeSelf()) return true;
    return false;
}

bool PopUpPanels::PressedThisFrame(engine::Vec2& screen) const {
    // The pointer reader's DownClick takes this over when it arrives: a mouse press or a new
    // touch, in the interface's logical pixels.
    engine::Engine& scene = game_.engine();
    const engine::InputState& input = scene.Service<engine::Input>().state();
    engine::EventSystem& events = scene.Service<engine::EventSystem>();
    if (input.GetMouseButtonDown(0)) return events.PointerPosition(engine::kMousePointerId, screen);
    for (int i = 0; i < input.touchCount(); ++i) {
        engine::Touch touch = input.GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began)
            return events.PointerPosition(touch.id, screen);
    }
    return false;
}

void PopUpPanels::ClosePanelTappedOutside() {
    engine::Vec2 screen;
    if (!popUpPanelCanvas || !PressedThisFrame(screen)) return;
    const std::vector<engine::GameObject*> panels = popUpPanelCanvas->children();
    for (engine::GameObject* panel : panels) {
        if (!panel->activeSelf()) continue;
        if (panel->name() != kStartupPanel) {
            // A panel that holds the press does not end the search: with two panels showing, a
            // press inside the first but outside the second closes the second.
            if (PanelContains(*panel, screen)) continue;
            // While it shows, this child counts as part of the options panel, so a press on it
            // keeps the panel open even beyond the parent's own rectangle.
            engine::GameObject* screenOptions =
                panel->name() == kOptionsPanel ? panel->FindChild(kScreenOptions) : nullptr;
            if (screenOptions && screenOptions->activeSelf() &&
                PanelContains(*screenOptions, screen))
                continue;
        }
        PopUpPanel(*panel, false);
        return;
    }
}

}  // namespace tumblewick
