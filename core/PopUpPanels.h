#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tumblewick {

class GameScript;

/// What opening or closing one pop-up panel does besides: the rule of its name.
struct PanelRule {
    /// Panels toggled by name, in order: (name, true) opens one, (name, false) closes it.
    std::vector<std::pair<std::string_view, bool>> toggles;
    /// The help panel: its field previews the exported save string.
    bool showExportedSave = false;
    /// The delete prompt stands alone: every other panel closes.
    bool alone = false;
    /// The panel sequence after start is over.
    bool endStartupSequence = false;
    /// The loaded save's version becomes the running one: this version's news has been seen.
    bool newsSeen = false;

    friend bool operator==(const PanelRule&, const PanelRule&) = default;
};

/// The pop-up windows over the field (startup message, news, options, credits, help, tips,
/// Twitch set-up, the delete prompt, the quit prompt), all children of one canvas and told
/// apart by their names: which opens or closes which, the tap outside that closes one, Escape,
/// and closing them all. The central controller owns one.
class PopUpPanels {
public:
    /// The rule of the panel named name when it has just opened (or closed). fromStartup: the
    /// panel sequence after start is still running; versionChanged: the loaded save was written
    /// by another version than this one.
    static PanelRule RuleFor(std::string_view name, bool opened, bool fromStartup,
                             bool versionChanged);

    /// The panels' sounds, versions and the save string come from game.
    explicit PopUpPanels(GameScript& game) : game_(game) {}

    /// The parent of every pop-up panel; the panels are told apart by their object names.
    engine::Ref<engine::GameObject> popUpPanelCanvas;
    /// The panel sequence shown after start is still running.
    bool fromStartup = true;

    /// Opens (toggle true) or closes one pop-up panel and applies its name's rule.
    void PopUpPanel(engine::GameObject& panel, bool toggle);
    /// Toggles the pop-up panels of that name: a showing one closes, any other gets toggle.
    void PopUpPanel(const std::string& panelName, bool toggle);
    /// Escape: closes the first showing pop-up panel, else an open colour picker, else an open
    /// side panel (right, then left); with none of them open, opens the quit prompt.
    void CloseCurrentPanel();
    /// Hides every pop-up panel at once, without their rules and without the click.
    void CloseAllPanels();
    /// Whether any pop-up panel is showing.
    bool GetPanelActive() const;
    /// Whether the pointer (the mouse's left button or a new touch) was pressed this frame, and
    /// where, in the interface's logical pixels.
    bool PressedThisFrame(engine::Vec2& screen) const;
    /// A press outside the first showing panel closes it (the startup message closes on any
    /// press); at most one closes per press.
    void ClosePanelTappedOutside();

private:
    GameScript& game_;
};

}  // namespace tumblewick
