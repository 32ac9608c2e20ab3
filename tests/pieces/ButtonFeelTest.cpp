/*
 * Checks how a button's look follows the pointer and its greyed state, by calling ButtonFXScript's
 * handlers directly instead of sending input through the engine. SetUp builds the button, a nested
 * image and an overlay, adds the script after them and runs one frame before a case begins.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiImage.h"
#include "pieces/ButtonFXScript.h"

namespace {

using tumblewick::ButtonFXScript;

// A button with its own image, a label background and a greying overlay.
class ButtonFeelTest : public testing::Test {
protected:
    void SetUp() override {
        button = &engine.CreateObject("Button");
        own = &button->AddComponent<engine::UiImage>();
        own->color = {0.4f, 0.55f, 1, 1};
        engine::GameObject& inner = engine.CreateObject("Inner", button);
        // The height of 1 is the resting position that a press lowers to 0.95 and a release
        // restores.
        inner.SetLocalPosition({0, 1, 0});
        shade = &inner.AddComponent<engine::UiImage>();
        shade->color = {0.5f, 0.5f, 0.5f, 0.8f};
        engine::GameObject& overlay = engine.CreateObject("Affordance", button);
        cover = &overlay.AddComponent<engine::UiImage>();
        cover->color = {0, 0, 0, 0};
        fx = &button->AddComponent<ButtonFXScript>();
        engine.RunFrame(0.02);
    }

    engine::Engine engine;
    engine::GameObject* button = nullptr;
    engine::UiImage* own = nullptr;
    engine::UiImage* shade = nullptr;
    engine::UiImage* cover = nullptr;
    ButtonFXScript* fx = nullptr;
    engine::PointerEventData pointer;
};

TEST_F(ButtonFeelTest, HoveringTwiceDarkensOnceAndLeavingRestores) {
    fx->OnPointerEnter(pointer);
    fx->OnPointerEnter(pointer);
    // 0.5 darkens to 0.35 once; a second darkening would start from 0.35 and go lower. The alpha
    // and the button's own image stay as they were.
    EXPECT_FLOAT_EQ(shade->color.r, 0.35f);
    EXPECT_FLOAT_EQ(shade->color.b, 0.35f);
    EXPECT_FLOAT_EQ(shade->color.a, 0.8f);
    EXPECT_EQ(own->color, (engine::Color{0.4f, 0.55f, 1, 1}));
    fx->OnPointerExit(pointer);
    fx->OnPointerExit(pointer);
    // The second exit must not brighten the shade beyond its original 0.5.
    EXPECT_FLOAT_EQ(shade->color.r, 0.5f);
}

TEST_F(ButtonFeelTest, PressingPushesTheContentsDownAndReleasingLiftsThemAndTheShade) {
    fx->OnPointerEnter(pointer);
    fx->OnPointerDown(pointer);
    EXPECT_FLOAT_EQ(shade->gameObject().localPosition().y, 0.95f);
    fx->OnPointerUp(pointer);
    EXPECT_FLOAT_EQ(shade->gameObject().localPosition().y, 1);
    // The release ends the hover as well, with no OnPointerExit call.
    EXPECT_FLOAT_EQ(shade->color.r, 0.5f);
    EXPECT_FALSE(fx->highlit);
}

TEST_F(ButtonFeelTest, AffordanceGreysOutOnlyWhenItChanges) {
    fx->Affordance(false);
    EXPECT_TRUE(fx->greyed);
    EXPECT_FLOAT_EQ(cover->color.a, 0.3f);
    cover->color.a = 0.9f;  // untouched while the state stays
    fx->Affordance(false);
    // The 0.9 is a marker: had the repeated call applied the greying again, it would be back at
    // 0.3.
    EXPECT_FLOAT_EQ(cover->color.a, 0.9f);
    fx->Affordance(true);
    EXPECT_FALSE(fx->greyed);
    EXPECT_EQ(cover->color.a, 0);
}

}  // namespace
