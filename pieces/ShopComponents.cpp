/*
 * Ties the shop's component classes to the names used for them in templates and scenes. Each
 * Register call gives a component its type name, and the chained Field calls pair a field name
 * with the member that receives the value. The function keeps no state of its own; the bindings go
 * into the registry passed in.
 */
#include "pieces/ShopComponents.h"

#include "engine/graphics/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "pieces/ButtonFXScript.h"
#include "pieces/ButtonScript.h"
#include "pieces/BuyButtonScript.h"
#include "pieces/RenderTextureCacheScript.h"
#include "pieces/UIBuilder.h"
#include "pieces/UpgradeButtonScript.h"
#include "services/GamePanels.h"

namespace tumblewick {

// The compiler checks the member pointers but not the strings. Renaming a member therefore means
// editing its pointer here, while changing a string also means changing the data that uses it.
void RegisterShopComponents(engine::ComponentRegistry& registry) {
    // SlideScript copies basePoints from its button when a piece wakes. It copies upgradePoints as
    // well, which is not bound here.
    registry.Register<ButtonScript>("ButtonScript")
        .Field("maxSpawners", &ButtonScript::maxSpawners)
        .Field("secondSpawnerPrice", &ButtonScript::secondSpawnerPrice)
        .Field("spawnerUpgradeMult", &ButtonScript::spawnerUpgradeMult)
        .Field("basePoints", &ButtonScript::basePoints)
        .Field("upgradeFactor", &ButtonScript::upgradeFactor)
        .Field("thisScale", &ButtonScript::thisScale);
    registry.Register<BuyButtonScript>("BuyButtonScript")
        .Field("pressed", &BuyButtonScript::pressed)
        .Field("buttonPressedOffset", &BuyButtonScript::buttonPressedOffset)
        .Field("buttonHoverColor", &BuyButtonScript::buttonHoverColor)
        .Field("buttonDefaultColor", &BuyButtonScript::buttonDefaultColor);
    registry.Register<UpgradeButtonScript>("UpgradeButtonScript")
        .Field("upgradeText", &UpgradeButtonScript::upgradeText)
        .Field("upgradePoints", &UpgradeButtonScript::upgradePoints)
        .Field("earningsText", &UpgradeButtonScript::earningsText)
        .Field("aClip", &UpgradeButtonScript::aClip)
        .Field("affordanceImage", &UpgradeButtonScript::affordanceImage)
        .Field("upgradeButton", &UpgradeButtonScript::upgradeButton);
    // buttonPressedOffset is also bound for BuyButtonScript; each component takes its own value.
    registry.Register<ButtonFXScript>("ButtonFXScript")
        .Field("hoverDelta", &ButtonFXScript::hoverDelta)
        .Field("buttonPressedOffset", &ButtonFXScript::buttonPressedOffset);
    registry.Register<UIBuilder>("UIBuilder")
        .Field("loadBar", &UIBuilder::loadBar)
        .Field("loadingCanvas", &UIBuilder::loadingCanvas)
        .Field("rtScript", &UIBuilder::rtScript)
        .Field("orientationHandler", &UIBuilder::orientationHandler)
        .Field("baseContent", &UIBuilder::baseContent)
        .Field("funContent", &UIBuilder::funContent);
    // newTex is not bound because RenderPieceToTexture fills it. The script tests these four
    // references before use, so an unset one skips its part of the work.
    registry.Register<RenderTextureCacheScript>("RenderTextureCacheScript")
        .Field("RTCam", &RenderTextureCacheScript::RTCam)
        .Field("miniRTCam", &RenderTextureCacheScript::miniRTCam)
        .Field("anotherWheel", &RenderTextureCacheScript::anotherWheel)
        .Field("pieceWindowImage", &RenderTextureCacheScript::pieceWindowImage);
}

}  // namespace tumblewick
