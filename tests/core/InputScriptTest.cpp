/*
 * Checks how touches, mouse, pad and keys become presses, cursor moves and camera steps, using
 * injected input instead of devices. The pointer tests stop at the input layer: they start an
 * input frame, feed it and question the pointer before any further scene frame runs, so the
 * answers belong to exactly that input. The virtual cursor and keyboard tests run whole scene
 * frames, because their scripts act during a frame. Held keys and touches last from one frame to
 * the next until a test lets them go.
 */
#include <gtest/gtest.h>

#include "core/HideUI.h"
#include "core/KeyboardScript.h"
#include "core/VirtualCursorScript.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/InputSceneFixture.h"

namespace input_test {
namespace {

using engine::TouchPhase;

class InputScriptTest : public InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    tumblewick::InputScript& pointer() { return Get<tumblewick::InputScript>("Main Camera"); }
    // Runs the frame's events through the input layer only, so the questions can be asked
    // about exactly that frame.
    void Feed(const InputSceneTest::Feed& feed) {
        // Starting a new input frame first keeps earlier down and up events out of the answers.
        // The method name hides the fixture's Feed type in this class, so the parameter type is
        // written with its class.
        input().BeginFrame();
        feed(input());
    }
};

SHARED_SCENE_TEST_F(InputScriptTest, OneFingerIsThePrimaryPress) {
    Feed([](engine::InputState& in) { in.InjectTouch(1, TouchPhase::Began, 100, 100); });
    EXPECT_TRUE(pointer().DownClick());
    EXPECT_TRUE(pointer().MidClick());
    EXPECT_FALSE(pointer().UpClick());
    EXPECT_TRUE(pointer().TouchCountIncrease());
    EXPECT_FALSE(pointer().TwoFingersDown());
    EXPECT_EQ(pointer().GetInputPosition(), (engine::Vec3{100, 100, 0}));
    Feed([](engine::InputState& in) { in.InjectTouch(1, TouchPhase::Ended, 100, 100); });
    EXPECT_TRUE(pointer().UpClick());
    EXPECT_FALSE(pointer().TouchCountDecrease()) << "one finger leaving is not a decrease";
}

SHARED_SCENE_TEST_F(InputScriptTest, TwoFingersNeverPressButReportTheirCountChanges) {
    Feed([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Began, 100, 100);
        in.InjectTouch(2, TouchPhase::Began, 300, 100);
    });
    EXPECT_FALSE(pointer().DownClick()) << "no mouse and no Submit went down";
    EXPECT_TRUE(pointer().TwoFingersDown());
    // Finger 1 is still down, so the count falls from 2 to 1: a decrease but no release.
    Feed([](engine::InputState& in) { in.InjectTouch(2, TouchPhase::Ended, 300, 100); });
    EXPECT_FALSE(pointer().UpClick()) << "one of two lifted";
    EXPECT_TRUE(pointer().TouchCountDecrease());
}

SHARED_SCENE_TEST_F(InputScriptTest, TwoFingersLiftedTogetherAreARelease) {
    Feed([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Began, 100, 100);
        in.InjectTouch(2, TouchPhase::Began, 300, 100);
    });
    // Both endings lie in one input frame, so no finger is left and the result is a release,
    // unlike the single lift above.
    Feed([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Ended, 100, 100);
        in.InjectTouch(2, TouchPhase::Ended, 300, 100);
    });
    EXPECT_TRUE(pointer().UpClick());
}

SHARED_SCENE_TEST_F(InputScriptTest, ACancelledTouchNeverCountsAsEnded) {
    Feed([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Began, 100, 100);
        in.InjectTouch(2, TouchPhase::Began, 300, 100);
    });
    // Same steps as with the Ended phase above, where the count decrease was reported; here the
    // phase alone makes the difference.
    Feed([](engine::InputState& in) { in.InjectTouch(2, TouchPhase::Cancelled, 300, 100); });
    EXPECT_FALSE(pointer().TouchCountDecrease());
    Feed([](engine::InputState& in) { in.InjectTouch(1, TouchPhase::Cancelled, 100, 100); });
    EXPECT_FALSE(pointer().UpClick());
}

SHARED_SCENE_TEST_F(InputScriptTest, TheMouseAndSubmitPressWithoutTouches) {
    Feed([](engine::InputState& in) { in.InjectButton("Submit", true); });
    EXPECT_TRUE(pointer().DownClick());
    // Submit is up again before the mouse goes down, so the second press can come only from the
    // mouse.
    Feed([](engine::InputState& in) { in.InjectButton("Submit", false); });
    EXPECT_TRUE(pointer().UpClick());
    Feed([](engine::InputState& in) {
        in.InjectMouseMove(40, 50);
        in.InjectMouseButton(0, true);
    });
    EXPECT_TRUE(pointer().DownClick());
    EXPECT_TRUE(pointer().MidClick());
    EXPECT_EQ(pointer().GetInputPosition(), (engine::Vec3{40, 50, 0}));
}

// deflection is what the axis is fed and reported what the script must give back for it.
struct AxisCase {
    float deflection;
    float reported;
};

// Names the case in test names and failure messages.
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << "deflection " << c.deflection;
}
class PadAxes : public InputScriptTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(PadAxes, TinyDeflectionsReadAsRest) {
    Feed([](engine::InputState& in) {
        in.InjectAxis("PadHorizontal", GetParam().deflection);
        in.InjectAxis("PadVertical", GetParam().deflection);
        in.InjectAxis("ScrollbarH", GetParam().deflection);
    });
    EXPECT_FLOAT_EQ(pointer().GetJoyHAxis(), GetParam().reported);
    EXPECT_FLOAT_EQ(pointer().GetJoyVAxis(), GetParam().reported);
    EXPECT_FLOAT_EQ(pointer().GetScrollHAxis(), GetParam().reported);
}

// The cut lies between 0.01 and 0.02 and applies to the size, not the sign: -0.01 reads as 0.
// Values beyond it pass unscaled, so 0.02 stays 0.02 and -0.5 stays -0.5.
INSTANTIATE_TEST_SUITE_P(Deflections, PadAxes,
                         testing::Values(AxisCase{0.005f, 0}, AxisCase{-0.01f, 0},
                                         AxisCase{0.02f, 0.02f}, AxisCase{-0.5f, -0.5f}));

class VirtualCursorTest : public InputSceneTest {
protected:
    tumblewick::VirtualCursorScript& cursor() {
        return Get<tumblewick::VirtualCursorScript>("UI Canvas/Virtual Cursor");
    }
    engine::Vec2 CursorAt() {
        return Get<engine::RectTransform>("UI Canvas/Virtual Cursor").anchoredPosition();
    }
    void Stick(float h, float v) {
        Frame([&](engine::InputState& in) {
            in.InjectAxis("PadHorizontal", h);
            in.InjectAxis("PadVertical", v);
        });
    }
};

TEST_F(VirtualCursorTest, TheStickShowsAndMovesTheCursorAndTheMouseHidesIt) {
    MouseMove({640, 360});
    EXPECT_FALSE(cursor().shown());
    Stick(0.005f, 0);
    EXPECT_FALSE(cursor().shown()) << "a resting stick's drift moves nothing";
    Stick(0.5f, 0);
    ASSERT_TRUE(cursor().shown());
    EXPECT_TRUE(Get<tumblewick::InputScript>("Main Camera").controller);
    EXPECT_TRUE(game->usingVCursor);
    engine::Vec2 before = CursorAt();
    // One frame at 0.5 moves the cursor 5 units. The same vertical value gives -5, because the
    // anchored y grows upwards.
    Stick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(CursorAt().x - before.x, 5);
    EXPECT_FLOAT_EQ(CursorAt().y - before.y, -5) << "the stick's y points down";
    // The stick is centred first, so that a deflected stick cannot bring the cursor back while the
    // mouse moves.
    Stick(0, 0);
    MouseMove({10, 10});
    EXPECT_FALSE(cursor().shown());
    EXPECT_FALSE(Get<tumblewick::InputScript>("Main Camera").controller);
    EXPECT_FALSE(game->usingVCursor);
}

TEST_F(VirtualCursorTest, PositionsComeFromTheCursorWhileItIsShown) {
    Stick(1, 0);
    engine::Vec2 centre = Get<engine::RectTransform>("UI Canvas/Virtual Cursor").ScreenCenter();
    engine::Vec3 at = Get<tumblewick::InputScript>("Main Camera").GetInputPosition();
    EXPECT_FLOAT_EQ(at.x, centre.x);
    EXPECT_FLOAT_EQ(at.y, centre.y);
}

TEST_F(VirtualCursorTest, SubmitClicksTheControlUnderTheCursor) {
    auto& toggle = Get<engine::Toggle>("UI Canvas/Marble Cam Toggle");
    Stick(0.5f, 0);
    auto& rect = Get<engine::RectTransform>("UI Canvas/Virtual Cursor");
    // Puts the cursor on the switch directly instead of steering it there; the first Stick call
    // was needed only to show it.
    rect.SetScreenPosition(
        Get<engine::RectTransform>("UI Canvas/Marble Cam Toggle").ScreenCenter());
    // Centres the stick, which would otherwise push the cursor off the switch in the next frames.
    Stick(0, 0);
    bool before = toggle.isOn();
    Frame([](engine::InputState& in) { in.InjectButton("Submit", true); });
    Frame([](engine::InputState& in) { in.InjectButton("Submit", false); });
    // No dispenser on the field: the switch refuses and goes back off, saying why.
    EXPECT_EQ(Message(), "Place Marble Dispenser For Marble Cam");
    EXPECT_EQ(toggle.isOn(), before);
}

class KeyboardTest : public InputSceneTest {};

TEST_F(KeyboardTest, PanKeysStepTheCameraEachFrameUnlessATextFieldHasTheKeyboard) {
    // The fixture puts the camera at the origin, and a held key moves it 0.25 a frame: 0.25, then
    // 0.5.
    Frame([](engine::InputState& in) { in.InjectKey("D", true); });
    EXPECT_FLOAT_EQ(CameraAt().x, 0.25f);
    Frame();
    EXPECT_FLOAT_EQ(CameraAt().x, 0.5f) << "held keys step every frame";
    Frame([](engine::InputState& in) {
        in.InjectKey("D", false);
        in.InjectKey("S", true);
    });
    EXPECT_FLOAT_EQ(CameraAt().y, -0.25f);
    Frame([](engine::InputState& in) { in.InjectKey("S", false); });

    game->PopUpPanel("Twitch Panel", true);
    Object("UI Canvas/Pop Up Panel Canvas/Twitch Panel")
        .FindDescendant("TwitchChannel")
        ->GetComponent<engine::InputField>()
        ->ActivateInputField();
    Frame([](engine::InputState& in) { in.InjectKey("D", true); });
    EXPECT_TRUE(tumblewick::KeyboardScript::instance(engine)->textInput);
    // Still 0.5, where the first two steps left it: D is down but the text field has the keyboard.
    EXPECT_FLOAT_EQ(CameraAt().x, 0.5f);
}

TEST_F(KeyboardTest, GameKeysStandBackWhileATextFieldHasTheKeyboard) {
    auto& help = *game->helpText;
    auto& hideUi = *engine.FindObjectOfType<tumblewick::HideUI>();
    const float size = ViewSize();
    auto press = [&](const char* key) {
        Frame([&](engine::InputState& in) { in.InjectKey(key, true); });
        Frame([&](engine::InputState& in) { in.InjectKey(key, false); });
    };
    game->PopUpPanel("Help Panel", true);
    Frame();
    const char* kField = "UI Canvas/Pop Up Panel Canvas/Help Panel/Save File Text";
    engine::Rect field = Get<engine::RectTransform>(kField).ScreenRect();
    Click({field.x + field.width / 2, field.y + field.height / 2});
    ASSERT_TRUE(engine.Service<engine::EventSystem>().textFieldHasFocus()) << "the tap focuses it";
    for (const char* key : {"n", "F1", "="}) press(key);
    EXPECT_TRUE(help.helpToggle) << "n switched help messages off";
    EXPECT_TRUE(hideUi.UION) << "F1 hid the interface";
    // Gives a zoom time to show before the size is compared; straight after the key an unchanged
    // size would prove little.
    Wait(0.6);
    EXPECT_FLOAT_EQ(ViewSize(), size) << "= zoomed";

    Get<engine::InputField>(kField).DeactivateInputField();
    // The same keys work once the field lets go, which shows that the earlier lack of effect came
    // from the focus.
    for (const char* key : {"n", "F1", "="}) press(key);
    EXPECT_FALSE(help.helpToggle);
    EXPECT_FALSE(hideUi.UION);
    Wait(0.6);
    // Zooming in makes the view size smaller than the 10 set by the fixture.
    EXPECT_LT(ViewSize(), size);
}

}  // namespace
}  // namespace input_test
