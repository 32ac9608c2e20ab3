/*
 * Ties component types and some of their members to the text names that templates use. Each
 * Register call names a type, and the Field calls chained to it pair a string with a member
 * pointer. The strings are separate from the C++ identifiers, so renaming a member here leaves the
 * template name as it was.
 */
#include "core/InputComponents.h"

#include "core/InputScript.h"
#include "core/KeyboardScript.h"
#include "core/MarbleManager.h"
#include "core/PanelScript.h"
#include "core/PinchZoomScript.h"
#include "core/PlatformSwitch.h"
#include "core/VirtualCursorScript.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollRect.h"

namespace tumblewick {

void RegisterInputComponents(engine::ComponentRegistry& registry) {
    // gameScript is not registered, because Start looks it up on the same object.
    registry.Register<InputScript>("InputScript")
        .Field("virtualCursor", &InputScript::virtualCursor)
        .Field("controller", &InputScript::controller);
    // mainCam and gameScript are left out and found in Start; marbleManager has no such lookup.
    registry.Register<KeyboardScript>("KeyboardScript")
        .Field("movePower", &KeyboardScript::movePower)
        .Field("marbleManager", &KeyboardScript::marbleManager);
    // No fields: Start finds the camera and the pointer questions, and the follow state belongs to
    // play.
    registry.Register<MarbleManager>("MarbleManager");
    registry.Register<PanelScript>("PanelScript").Field("trashPanel", &PanelScript::trashPanel);
    registry.Register<PinchZoomScript>("PinchZoomScript").Field("timer", &PinchZoomScript::timer);
    registry.Register<VirtualCursorScript>("VirtualCursorScript")
        .Field("iScript", &VirtualCursorScript::iScript)
        .Field("sensitivity", &VirtualCursorScript::sensitivity)
        .Field("shopPages", &VirtualCursorScript::shopPages)
        .Field("pointer", &VirtualCursorScript::pointer);
    registry.Register<PlatformSwitch>("PlatformSwitch")
        .Field("isDesktop", &PlatformSwitch::isDesktop)
        .Field("mobileNews", &PlatformSwitch::mobileNews)
        .Field("desktopNews", &PlatformSwitch::desktopNews)
        .Field("twitchIntegrationButton", &PlatformSwitch::twitchIntegrationButton)
        .Field("primaryCanvas", &PlatformSwitch::primaryCanvas)
        .Field("popUpCanvas", &PlatformSwitch::popUpCanvas)
        .Field("sideCanvas", &PlatformSwitch::sideCanvas)
        .Field("mobileScreenSettings", &PlatformSwitch::mobileScreenSettings);
}

}  // namespace tumblewick
