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
};

/// Wires the Button on its own object to the pop-up panel operations of the scene's GameScript.
class PopUpButtonScript final : public engine::Component {
public:
    /// The pop-up panel's object name (not used by Quit).
    std::string panelName;
    /// What a click does.
    PopUpAction action = PopUpAction::Open;

    /// Runs the action on the main camera's GameScript; logs when there is none.
    void Click();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tumblewick
