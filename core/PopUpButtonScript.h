#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace tumblewick {

/// What a pop-up button does when clicked.
enum class PopUpAction {
    /// Toggles the named pop-up panel open (a showing one closes).
    Open,
    /// Hides every pop-up panel, then opens the named one: for panels that no other rule
    /// closes what stands behind them.
    OpenAlone,
    /// Closes the named pop-up panel, running its closing rule.
    Close,
    /// Ends the game (the quit prompt's yes).
    Quit,
    /// Removes every placed piece with refunds (the delete prompt's yes).
    DeleteAllPieces,
    /// Loads the newest autosave.
    LoadAutoSave10,
    /// Loads the second newest autosave.
    LoadAutoSave20,
    /// Loads the oldest of the three rotating autosaves.
    LoadAutoSave30,
    /// Loads the game as it was shortly before the previous run ended.
    LoadAutoSaveOld,
    /// Removes every marble (the options' "Clear marbles").
    ClearMarbles,
};

/// Wires the Button on its own object to an operation of the scene's GameScript that a pop-up
/// window offers: opening and closing panels, quitting, deleting all pieces, the autosave loads,
/// clearing the marbles.
class PopUpButtonScript final : public engine::Component {
public:
    /// The pop-up panel's object name (used by Open, OpenAlone and Close only).
    std::string panelName;
    /// What a click does.
    PopUpAction action = PopUpAction::Open;

    /// Runs the action on the main camera's GameScript; logs when there is none.
    void Click();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tumblewick
