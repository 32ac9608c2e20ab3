#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/HelpMessages.h"

namespace tumblewick {

class HelpTextPopupScript;

/// Shows the one transient help message of the game, on the object tagged "helpTextTag": the
/// newest message replaces the one shown, and each lives five seconds. Other folders reach it
/// through the engine's HelpMessages, which it attaches to while it lives.
class HelpTextLauncherScript final : public engine::Component, public HelpShower {
public:
    /// Content path of the message object.
    static constexpr const char* kPopUpPath = "Shared/HelpTextPopUp";

    /// Messages are shown; "n" and ToggleHelp flip it.
    bool helpToggle = true;
    /// The message shown now, if any.
    engine::Ref<engine::GameObject> poppedHelp;
    /// The shown message's behaviour.
    engine::Ref<HelpTextPopupScript> poppedText;
    /// The pop-up panel canvas (set in the scene): a message that an open panel already says is
    /// not shown a second time over it.
    engine::Ref<engine::GameObject> popUpPanels;

    /// Removes the message shown, then shows helpText unless messages are switched off or an
    /// open pop-up panel already says it.
    void TriggerHelp(const std::string& helpText) override;
    /// Control: switches help messages off or on.
    void ToggleHelp() { helpToggle = !helpToggle; }
    /// The text of the message shown, or nullptr when none is shown.
    const std::string* shownText() const override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool SaidByOpenPanel(const std::string& helpText) const;
};

}  // namespace tumblewick
