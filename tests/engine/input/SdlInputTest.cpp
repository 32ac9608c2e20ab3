/*
 * Builds SDL events by hand, passes them to an SdlInput, and reads the outcome from the InputState
 * that it feeds. The builder functions zero an event and fill in the fields a test depends on;
 * Feed then calls HandleSdlEvent directly, so no SDL event queue takes part. BeginFrame marks the
 * frame borders: presses, releases and wheel turns are expected only in the frame they were fed
 * in, while held keys, buttons and touches last beyond it. Window metrics have to be set before
 * any position is fed, because the conversion from SDL's top-left origin to bottom-left pixels
 * depends on them.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/input/InputState.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using engine::InputState;
using engine::SdlInput;
using engine::TouchPhase;
using engine::Vec2;
using engine::WindowMetrics;

// Takes SDL's own coordinates: window points, with y growing downwards. The default id 0 stands
// for an ordinary mouse; pass SDL_TOUCH_MOUSEID for motion that SDL made from a finger.
SDL_Event MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(bool down, uint8_t button, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(float y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    // The cast drops the fraction, so Wheel(0.5f) has y 0 and only preciseY carries the half notch
    // that the flipped-wheel check expects.
    e.wheel.y = static_cast<int>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, with y downwards, unlike the mouse
// builders' points. The finger id is unique only within its touch device.
SDL_Event Finger(uint32_t type, float x, float y, SDL_FingerID finger, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event PadButton(bool down, SDL_GameControllerButton button, SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<uint8_t>(button);
    return e;
}

SDL_Event PadAxis(SDL_GameControllerAxis axis, int16_t value, SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

// The default id 0 belongs to no SDL window, so it suits only events handled without looking the
// window up, such as focus loss.
SDL_Event Window(uint8_t event, uint32_t windowId = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = windowId;
    return e;
}

// An 800 x 600 pixel window; HiDPI windows have half as many points each way.
struct Fixture : testing::Test {
    explicit Fixture(WindowMetrics metrics = {800, 600, 800, 600}) : sdl(input) {
        sdl.SetWindowMetrics(metrics);
        // Opens the first frame, so whatever a test feeds next counts as happening in it.
        input.BeginFrame();
    }
    void Feed(const SDL_Event& e) { sdl.HandleSdlEvent(e); }

    // Must stay declared before sdl: members are constructed in declaration order, and sdl is
    // built from this object.
    InputState input;
    SdlInput sdl;
};

// Sizes are in points first, then pixels: 400 x 300 points shown on 800 x 600 pixels gives a scale
// of 2 each way.
struct HiDpiFixture : Fixture {
    HiDpiFixture() : Fixture({400, 300, 800, 600}) {}
};

using SdlMouse = Fixture;

TEST_F(SdlMouse, PositionIsBottomLeftInPixels) {
    Feed(MouseMotion(100, 50));
    // SDL's y of 50 from the top becomes 600 - 50 = 550 from the bottom; a y of 600, the lower
    // edge, becomes 0.
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 550}));
    Feed(MouseMotion(0, 600));
    EXPECT_EQ(input.mousePosition(), (Vec2{0, 0}));
}

using SdlHiDpi = HiDpiFixture;

TEST_F(SdlHiDpi, PointsAreScaledToPixels) {
    Feed(MouseMotion(100, 50));
    // The flip and the scale both apply: x is 100 * 2 = 200 and y is (300 - 50) * 2 = 500.
    EXPECT_EQ(input.mousePosition(), (Vec2{200, 500}));
    Feed(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 1));
    // Fractions need no point scale, only the pixel size: 0.25 * 800 = 200 and (1 - 0.25) * 600 =
    // 450.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{200, 450}));
}

// SDL numbers the buttons left 1, middle 2, right 3, while InputState has left 0, right 1, middle
// 2. Subtracting one would therefore swap right and middle.
TEST_F(SdlMouse, ButtonsInTheGamesOrder) {
    Feed(MouseButton(true, SDL_BUTTON_LEFT, 10, 20));
    Feed(MouseButton(true, SDL_BUTTON_RIGHT, 10, 20));
    Feed(MouseButton(true, SDL_BUTTON_MIDDLE, 10, 20));
    Feed(MouseButton(true, SDL_BUTTON_X1, 10, 20));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    EXPECT_EQ(input.mousePosition(), (Vec2{10, 580})) << "a press also places the mouse";
    input.BeginFrame();
    Feed(MouseButton(false, SDL_BUTTON_RIGHT, 30, 20));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{30, 580}));
}

TEST_F(SdlMouse, EventsMadeFromTouchesAreIgnored) {
    // A real motion first gives a known position, (5, 595), so a touch-made event that slipped
    // through would visibly move it.
    Feed(MouseMotion(5, 5));
    Feed(MouseMotion(300, 300, SDL_TOUCH_MOUSEID));
    Feed(MouseButton(true, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID));
    Feed(Wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input.mousePosition(), (Vec2{5, 595}));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(input.mouseWheelDelta(), 0);
    EXPECT_FALSE(input.GetButtonDown("Submit"));
}

TEST_F(SdlMouse, WheelGivesTheScrollAxisForOneFrame) {
    Feed(Wheel(1));
    // One notch gives 0.1 on the axis, a tenth of the raw count; mouseWheelDelta below is not
    // scaled that way.
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 0.1f, 1e-6);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
    Feed(Wheel(0.5f, SDL_MOUSEWHEEL_FLIPPED));  // natural scrolling reports it turned round
    EXPECT_FLOAT_EQ(input.mouseWheelDelta(), -0.5f);
}

using SdlTouch = Fixture;

TEST_F(SdlTouch, FingersBecomeTouchesInPixels) {
    Feed(Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 10));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{200, 300}));
    input.BeginFrame();
    Feed(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 10));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from x 0.25 * 800 = 200 to 0.5 * 800 = 400, so the delta is in pixels as
    // well.
    EXPECT_EQ(input.GetTouch(0).delta, (Vec2{200, 0}));
    input.BeginFrame();
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f, 10));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0)) << "touches never press the mouse";
}

// Both events land in one frame, but a touch shows one phase per frame. Began is reported first
// and the end is held over to the next frame, so code that polls once a frame sees both.
TEST_F(SdlTouch, QuickTapIsNotLost) {
    Feed(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 3));
    Feed(Finger(SDL_FINGERUP, 0.1f, 0.1f, 3));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlTouch, SameFingerNumberOnTwoDevicesIsTwoTouches) {
    Feed(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 0, 1));
    Feed(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 0, 2));
    ASSERT_EQ(input.touchCount(), 2);
    // Both fingers have number 0, so the touch id has to depend on the device too; otherwise the
    // second press would be taken for the first finger.
    EXPECT_NE(input.GetTouch(0).id, input.GetTouch(1).id);
    input.BeginFrame();
    Feed(Finger(SDL_FINGERUP, 0.9f, 0.9f, 0, 2));
    // Only the finger on device 2 was lifted; the other had no report this frame and so turns
    // stationary.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(SdlTouch, MouseMadeTouchesAreIgnored) {
    // The counterpart of SDL_TOUCH_MOUSEID: SDL puts this device id on touches it makes from the
    // mouse.
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(input.touchCount(), 0);
}

struct CancelCase {
    const char* name;
    SDL_Event event;
};

// Names the case in test names and failure messages.
void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

// Creates its InputState and SdlInput inside the test body, because Fixture derives from plain
// testing::Test and has no parameter.
class SdlTouchCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(SdlTouchCancel, CancelsFingersWithoutEndingThem) {
    InputState input;
    SdlInput sdl(input);
    sdl.SetWindowMetrics({100, 100, 100, 100});
    input.BeginFrame();
    sdl.HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.2f, 0.2f, 1));
    sdl.HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.4f, 0.2f, 2));
    // The fingers must go down in an earlier frame. A cancel in the same frame as the press would
    // leave the phase at Began and show up only one frame later.
    input.BeginFrame();
    sdl.HandleSdlEvent(GetParam().event);
    ASSERT_EQ(input.touchCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(input.GetTouch(i).phase, TouchPhase::Cancelled);
    input.BeginFrame();
    sdl.HandleSdlEvent(Finger(SDL_FINGERUP, 0.2f, 0.2f, 1));  // late: must not end anything
    EXPECT_EQ(input.touchCount(), 0);
}

SDL_Event AppEvent(uint32_t type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The lambda turns each case's name into part of the test name, so names must be unique and made
// of letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlTouchCancel,
    testing::Values(CancelCase{"FocusLost", Window(SDL_WINDOWEVENT_FOCUS_LOST)},
                    CancelCase{"Background", AppEvent(SDL_APP_WILLENTERBACKGROUND)}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

using SdlKeys = Fixture;

TEST_F(SdlKeys, KeysGoByTheirSdlNames) {
    Feed(Key(true, SDLK_LSHIFT));
    Feed(Key(true, SDLK_KP_ENTER));
    Feed(Key(true, SDLK_F1));
    EXPECT_TRUE(input.GetKeyDown("Left Shift"));
    // SDL's own name for this key is "F1"; the lookup ignores case, as "left shift" below shows
    // again.
    EXPECT_TRUE(input.GetKeyDown("f1"));
    EXPECT_TRUE(input.GetButtonDown("MultiSelect"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    input.BeginFrame();
    Feed(Key(false, SDLK_LSHIFT));
    EXPECT_TRUE(input.GetKeyUp("left shift"));
    EXPECT_TRUE(input.GetButtonUp("MultiSelect"));
}

TEST_F(SdlKeys, AutoRepeatMakesNoPresses) {
    Feed(Key(true, SDLK_d));
    input.BeginFrame();
    // A repeat of a held key is no new press, yet the key still counts as held, so the axis stays
    // at 1.
    Feed(Key(true, SDLK_d, true));
    EXPECT_FALSE(input.GetKeyDown("D"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    Feed(Key(false, SDLK_d));
    input.BeginFrame();
    // A repeat that arrives after the release must not bring the key back down, or it would stick
    // with no release to follow.
    Feed(Key(true, SDLK_d, true));
    EXPECT_FALSE(input.GetKey("D"));
}

TEST_F(SdlKeys, TextInputIsCollected) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event's text is a fixed-size char array, so the copy is bounded and always terminated.
    // Each é takes two bytes in UTF-8.
    SDL_strlcpy(e.text.text, "\xc3\xa9t\xc3\xa9", sizeof e.text.text);  // "été"
    Feed(e);
    Feed(e);
    // Two events in one frame are appended in order; the second does not replace the first.
    EXPECT_EQ(input.inputText(), "\xc3\xa9t\xc3\xa9\xc3\xa9t\xc3\xa9");
}

using SdlController = Fixture;

TEST_F(SdlController, ButtonsFeedNamedButtons) {
    // No controller with id 4 was ever added: button state follows from the events alone.
    Feed(PadButton(true, SDL_CONTROLLER_BUTTON_A, 4));
    Feed(PadButton(true, SDL_CONTROLLER_BUTTON_Y, 4));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_TRUE(input.GetButtonDown("FollowBall"));
    input.BeginFrame();
    Feed(PadButton(false, SDL_CONTROLLER_BUTTON_A, 4));
    EXPECT_TRUE(input.GetButtonUp("Submit"));
}

TEST_F(SdlController, AxesCoverTheFullRangeAndTheDeadZone) {
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 4));
    EXPECT_FLOAT_EQ(input.GetAxis("PadHorizontal"), 1);
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768, 4));
    EXPECT_FLOAT_EQ(input.GetAxis("PadHorizontal"), -1);
    // 4000 of 32767 is a deflection of about 0.12, which the dead zone turns into exactly 0.
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 4000, 4));
    EXPECT_FLOAT_EQ(input.GetAxis("PadHorizontal"), 0);
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767, 4));
    // SDL's stick y grows downwards. "Vertical" is turned round so that up is positive, while
    // "PadVertical" keeps SDL's sign, so one push gives -1 and 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1);
    EXPECT_FLOAT_EQ(input.GetAxis("PadVertical"), 1);
    Feed(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768, 4));
    EXPECT_FLOAT_EQ(input.GetAxis("ScrollbarH"), -1);
    Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 4));
    EXPECT_NEAR(input.GetAxis("ZoomV"), 0.1f, 1e-6);
}

TEST_F(SdlController, RemovalReleasesWhatItHeld) {
    Feed(PadButton(true, SDL_CONTROLLER_BUTTON_A, 9));
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 9));
    input.BeginFrame();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal this is the instance id, the same number the button and axis events carry,
    // which is how the held state is found.
    removed.cdevice.which = 9;
    Feed(removed);
    EXPECT_TRUE(input.GetButtonUp("Submit"));
    EXPECT_FLOAT_EQ(input.GetAxis("PadHorizontal"), 0);
}

TEST_F(SdlController, AControllerThatCannotOpenIsLogged) {
    platform_test::LogCapture log;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // For an addition this is a device index rather than an instance id. SDL cannot open an index
    // with no device behind it, so the count stays 0.
    added.cdevice.which = 57;
    Feed(added);
    EXPECT_EQ(sdl.controllerCount(), 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Cannot open game controller 57"}))
        << log.Dump();
}

TEST(SdlControllerNames, EverySdlNameCanBeBound) {
    // Starts at 0 because SDL's invalid button is -1, for which it returns a null name that
    // std::string must not be given.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const std::string name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        // The raw string ends with an opening quote that the last piece closes, so the name "a"
        // yields {"X": [{"padButton": "a"}]}. Parse returns a variant, and holding InputBindings
        // means success.
        auto parsed = engine::InputBindings::Parse(R"({"X": [{"padButton": ")" + name + "\"}]}");
        EXPECT_TRUE(std::holds_alternative<engine::InputBindings>(parsed)) << name;
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const std::string name =
            SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
        auto parsed = engine::InputBindings::Parse(R"({"X": [{"padAxis": ")" + name + "\"}]}");
        EXPECT_TRUE(std::holds_alternative<engine::InputBindings>(parsed)) << name;
    }
}

// With these hints on, SDL would report one action twice, as mouse and as touch.
TEST(SdlHints, EmulationBetweenMouseAndTouchIsOff) {
    SdlInput::ConfigureHints();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST(SdlWindow, BadSizesAreRefused) {
    platform_test::LogCapture log;
    InputState input;
    SdlInput sdl(input);
    sdl.SetWindowMetrics({400, 300, 800, 600});
    // A zero size leaves no scale between points and pixels, so the call is refused and the
    // earlier metrics stay in force.
    sdl.SetWindowMetrics({0, 0, 0, 0});
    EXPECT_EQ(sdl.windowMetrics(), (WindowMetrics{400, 300, 800, 600}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"refused"})) << log.Dump();
}

TEST(SdlWindow, ResizeEventsUpdateTheConversion) {
    // Needs a real window, so the test is skipped on machines where SDL has no usable video
    // driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    InputState input;
    SdlInput sdl(input);
    sdl.SetWindowMetrics(SdlInput::MetricsOf(window));
    EXPECT_EQ(sdl.windowMetrics(), (WindowMetrics{320, 200, 320, 200}));
    SDL_SetWindowSize(window, 640, 480);
    // The event carries only the window id, with its size fields left at zero, so the new size has
    // to be read from the window itself.
    sdl.HandleSdlEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, SDL_GetWindowID(window)));
    EXPECT_EQ(sdl.windowMetrics(), (WindowMetrics{640, 480, 640, 480}));
    input.BeginFrame();
    sdl.HandleSdlEvent(MouseMotion(10, 0));
    EXPECT_EQ(input.mousePosition(), (Vec2{10, 480}));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
