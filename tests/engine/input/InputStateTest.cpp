/*
 * Feeds events into InputState through its Inject methods and checks what the queries return,
 * frame by frame. BeginFrame starts a frame: it ends the edges, wheel steps and text of the last
 * one, while held controls and the mouse position carry over. Injected events are visible at once,
 * except that a release following a press in the same frame waits for the next BeginFrame. The
 * first tests read raw mouse and key state; later ones go through the default bindings to named
 * buttons and axes, and the last cover controller removal, unknown names and bad values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using engine::InputState;

// Edges of one control over a frame: held, went down, went up.
struct Edges {
    bool held;
    bool down;
    bool up;
    // Lets one EXPECT_EQ compare all three flags, so an edge that shouldn't be there fails as
    // surely as a missing one.
    bool operator==(const Edges&) const = default;
};

// GoogleTest uses this to print a mismatch; the flags appear as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

Edges MouseEdges(const InputState& in, int button) {
    return {in.GetMouseButton(button), in.GetMouseButtonDown(button), in.GetMouseButtonUp(button)};
}

Edges KeyEdges(const InputState& in, const char* key) {
    return {in.GetKey(key), in.GetKeyDown(key), in.GetKeyUp(key)};
}

// Takes the name of a binding, not of a key, so the result combines all the sources bound to it.
Edges ButtonEdges(const InputState& in, const char* name) {
    return {in.GetButton(name), in.GetButtonDown(name), in.GetButtonUp(name)};
}

constexpr Edges kIdle{false, false, false};
// A control counts as held from the very frame in which it goes down.
constexpr Edges kWentDown{true, true, false};
constexpr Edges kHeld{true, false, false};
// Held is already false in the frame that reports the release.
constexpr Edges kWentUp{false, false, true};

TEST(Mouse, ButtonEdgesOverFrames) {
    InputState input;
    input.BeginFrame();
    input.InjectMouseButton(1, true);
    EXPECT_EQ(MouseEdges(input, 1), kWentDown);
    EXPECT_EQ(MouseEdges(input, 0), kIdle);
    input.BeginFrame();
    EXPECT_EQ(MouseEdges(input, 1), kHeld);
    input.BeginFrame();
    input.InjectMouseButton(1, false);
    EXPECT_EQ(MouseEdges(input, 1), kWentUp);
    input.BeginFrame();
    EXPECT_EQ(MouseEdges(input, 1), kIdle);
}

// The release is put off by one frame, so code that polls once per frame still sees the click. The
// flags run {1,1,0}, then {0,0,1}, then all 0.
TEST(Mouse, AClickWithinOneFrameIsDownThenUp) {
    InputState input;
    input.BeginFrame();
    input.InjectMouseButton(0, true);
    input.InjectMouseButton(0, false);
    EXPECT_EQ(MouseEdges(input, 0), kWentDown);
    input.BeginFrame();
    EXPECT_EQ(MouseEdges(input, 0), kWentUp);
    input.BeginFrame();
    EXPECT_EQ(MouseEdges(input, 0), kIdle);
}

// Here the button was already held from an earlier frame, so the release isn't put off. The press
// that follows it leaves the button held with both edges set in one frame.
TEST(Mouse, ReleaseAndPressInOneFrameWhileHeld) {
    InputState input;
    input.BeginFrame();
    input.InjectMouseButton(2, true);
    input.BeginFrame();
    input.InjectMouseButton(2, false);
    input.InjectMouseButton(2, true);
    EXPECT_EQ(MouseEdges(input, 2), (Edges{true, true, true}));
    input.BeginFrame();
    EXPECT_EQ(MouseEdges(input, 2), kHeld);
}

// An up edge needs a press before it; a stray release must not produce one.
TEST(Mouse, ReleaseWithoutPressChangesNothing) {
    InputState input;
    input.BeginFrame();
    input.InjectMouseButton(0, false);
    EXPECT_EQ(MouseEdges(input, 0), kIdle);
}

TEST(Mouse, UnusedButtonsAreHarmless) {
    platform_test::LogCapture log;
    InputState input;
    input.BeginFrame();
    // An unsupported button number is dropped with a warning, and reading one, even a negative
    // one, gives false.
    input.InjectMouseButton(5, true);
    EXPECT_FALSE(input.GetMouseButton(5));
    EXPECT_FALSE(input.GetMouseButtonDown(-1));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Mouse button 5"})) << log.Dump();
}

TEST(Mouse, PositionAndWheelOfTheFrame) {
    InputState input;
    input.BeginFrame();
    input.InjectMouseMove(40, 30);
    input.InjectWheel(1);
    input.InjectWheel(2);
    EXPECT_EQ(input.mousePosition(), (engine::Vec2{40, 30}));
    EXPECT_FLOAT_EQ(input.mouseWheelDelta(), 3);
    // Wheel steps add up within a frame, 1 + 2 = 3, and the default binding scales them by 0.1,
    // giving 0.3.
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), 0.3f, 1e-6);
    input.BeginFrame();
    EXPECT_EQ(input.mousePosition(), (engine::Vec2{40, 30}));  // kept until the mouse moves
    EXPECT_FLOAT_EQ(input.mouseWheelDelta(), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
}

// Scaled by 0.1, -40 would be -4; the axis is clamped to the range -1 to 1.
TEST(Mouse, WheelAxisStaysInRange) {
    InputState input;
    input.BeginFrame();
    input.InjectWheel(-40);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -1);
}

TEST(Keys, NamesMatchInAnyCase) {
    InputState input;
    input.BeginFrame();
    input.InjectKey("Left Shift", true);
    input.InjectKey("escape", true);
    for (const char* name : {"Left Shift", "left shift", "LEFT SHIFT"})
        EXPECT_EQ(KeyEdges(input, name), kWentDown) << name;
    EXPECT_EQ(KeyEdges(input, "Escape"), kWentDown);
    EXPECT_EQ(KeyEdges(input, "Right Shift"), kIdle);
    input.BeginFrame();
    // Press and release may spell the key differently. If case weren't ignored on both sides, the
    // key would stay held.
    input.InjectKey("ESCAPE", false);
    EXPECT_EQ(KeyEdges(input, "Escape"), kWentUp);
    EXPECT_EQ(KeyEdges(input, "left shift"), kHeld);
}

TEST(Keys, QuickTapIsDownThenUp) {
    InputState input;
    input.BeginFrame();
    input.InjectKey("N", true);
    input.InjectKey("N", false);
    EXPECT_EQ(KeyEdges(input, "n"), kWentDown);
    input.BeginFrame();
    EXPECT_EQ(KeyEdges(input, "n"), kWentUp);
}

// Pieces are appended in order of arrival as UTF-8 bytes, and BeginFrame clears them.
TEST(Keys, TextIsCollectedPerFrame) {
    InputState input;
    input.BeginFrame();
    input.InjectText("Gr");
    input.InjectText("\xc3\xbc\xc3\x9f");  // "üß"
    EXPECT_EQ(input.inputText(), "Gr\xc3\xbc\xc3\x9f");
    input.BeginFrame();
    EXPECT_EQ(input.inputText(), "");
}

// The focus flag is only reported and survives BeginFrame. It doesn't hide key presses, so a
// caller that wants to ignore shortcuts during typing has to check the flag itself.
TEST(Keys, TextFieldFocusLeavesKeysReadable) {
    InputState input;
    input.SetTextFieldHasKeyboard(true);
    input.BeginFrame();
    input.InjectKey("Delete", true);
    EXPECT_TRUE(input.textFieldHasKeyboard());
    EXPECT_TRUE(input.GetKeyDown("Delete"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
}

// --- Named buttons -------------------------------------------------------------------------

struct ButtonFromKeyCase {
    const char* button;
    const char* key;
};

// Names the case in test names and failure messages.
void PrintTo(const ButtonFromKeyCase& c, std::ostream* os) {
    *os << c.button << " from " << c.key;
}

class NamedButtonFromKey : public testing::TestWithParam<ButtonFromKeyCase> {};

// The last step releases the key without a new BeginFrame. The press dates from an earlier frame,
// so the up edge shows at once and replaces the held state read just before.
TEST_P(NamedButtonFromKey, FollowsTheKey) {
    const auto& c = GetParam();
    InputState input;
    input.BeginFrame();
    input.InjectKey(c.key, true);
    EXPECT_EQ(ButtonEdges(input, c.button), kWentDown);
    input.BeginFrame();
    EXPECT_EQ(ButtonEdges(input, c.button), kHeld);
    input.InjectKey(c.key, false);
    EXPECT_EQ(ButtonEdges(input, c.button), kWentUp);
}

// These pairs rely on the default bindings; changing a key there means changing it here.
INSTANTIATE_TEST_SUITE_P(Defaults, NamedButtonFromKey,
                         testing::Values(ButtonFromKeyCase{"Submit", "Return"},
                                         ButtonFromKeyCase{"Submit", "Keypad Enter"},
                                         ButtonFromKeyCase{"MultiSelect", "Left Shift"},
                                         ButtonFromKeyCase{"MultiSelect", "Right Shift"},
                                         ButtonFromKeyCase{"MultiSelect", "Left Ctrl"},
                                         ButtonFromKeyCase{"FollowBall", "F"}));

TEST(NamedButton, FromControllerButtonsOfAnyController) {
    InputState input;
    input.BeginFrame();
    // Bindings name a button but no controller, so presses from numbers 3 and 8 both count.
    input.InjectPadButton(3, "a", true);
    input.InjectPadButton(8, "y", true);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentDown);
    EXPECT_EQ(ButtonEdges(input, "FollowBall"), kWentDown);
    // A binding made for buttons can also be read as an axis, and gives its scale, here 1, while
    // pressed.
    EXPECT_FLOAT_EQ(input.GetAxis("FollowBall"), 1);
    EXPECT_EQ(ButtonEdges(input, "MultiSelect"), kIdle);
    input.BeginFrame();
    input.InjectPadButton(3, "a", false);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentUp);
}

// Edges belong to the combined state, not to each source. Down is reported when the first source
// is pressed and up when the last one is let go, so the overlap between Return and the controller
// causes no extra edge.
TEST(NamedButton, TwoSourcesActAsOneButton) {
    InputState input;
    input.BeginFrame();
    input.InjectKey("Return", true);
    input.BeginFrame();
    input.InjectPadButton(0, "a", true);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kHeld) << "already held by Return";
    input.BeginFrame();
    input.InjectKey("Return", false);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kHeld) << "still held by the controller";
    input.BeginFrame();
    input.InjectPadButton(0, "a", false);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentUp);
}

// The put-off release must also reach the binding: the key is already up in the raw events, yet
// Submit still reads as held and down for this frame.
TEST(NamedButton, QuickTapIsDownThenUp) {
    InputState input;
    input.BeginFrame();
    input.InjectKey("Return", true);
    input.InjectKey("Return", false);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentDown);
    input.BeginFrame();
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentUp);
    input.BeginFrame();
    EXPECT_EQ(ButtonEdges(input, "Submit"), kIdle);
}

// Sets the named button without any key or controller. It stays held over frames until it is
// injected as false.
TEST(NamedButton, InjectedDirectly) {
    InputState input;
    input.BeginFrame();
    input.InjectButton("MultiSelect", true);
    EXPECT_EQ(ButtonEdges(input, "MultiSelect"), kWentDown);
    input.BeginFrame();
    EXPECT_EQ(ButtonEdges(input, "MultiSelect"), kHeld);
    input.InjectButton("MultiSelect", false);
    EXPECT_EQ(ButtonEdges(input, "MultiSelect"), kWentUp);
}

// Only the size of the deflection counts, not its direction. After the dead zone 0.4 becomes about
// 0.29, too little to press, while -0.9 becomes about -0.88 and does.
TEST(NamedButton, AnalogSourcePressesAtHalfDeflection) {
    InputState input;
    input.BeginFrame();
    input.InjectPadAxis(0, "leftx", 0.4f);
    EXPECT_EQ(ButtonEdges(input, "PadHorizontal"), kIdle);
    input.BeginFrame();
    input.InjectPadAxis(0, "leftx", -0.9f);
    EXPECT_EQ(ButtonEdges(input, "PadHorizontal"), kWentDown);
    input.BeginFrame();
    EXPECT_EQ(ButtonEdges(input, "PadHorizontal"), kHeld);
    input.InjectPadAxis(0, "leftx", 0);
    EXPECT_EQ(ButtonEdges(input, "PadHorizontal"), kWentUp);
}

// --- Named axes ----------------------------------------------------------------------------

struct KeyAxisCase {
    const char* axis;
    // Pressed together in one frame, in this order; may be empty to check the value at rest.
    std::vector<const char*> keys;
    float expected;
};

// Names the case in test names and failure messages.
void PrintTo(const KeyAxisCase& c, std::ostream* os) {
    *os << c.axis << " with";
    for (const char* key : c.keys) *os << " " << key;
    if (c.keys.empty()) *os << " no key";
}

class AxisFromKeys : public testing::TestWithParam<KeyAxisCase> {};

// Raw means unsmoothed: the axis has its full value in the same frame as the key press.
TEST_P(AxisFromKeys, IsRaw) {
    const auto& c = GetParam();
    InputState input;
    input.BeginFrame();
    for (const char* key : c.keys) input.InjectKey(key, true);
    EXPECT_FLOAT_EQ(input.GetAxis(c.axis), c.expected);
}

// A and D form one pair and cancel to 0. Left and D belong to different pairs, which aren't added
// up: -1 meets 1, and the tie gives 1. The ZoomV keys are scaled by 0.1, and PageDown is the
// positive direction.
INSTANTIATE_TEST_SUITE_P(
    Defaults, AxisFromKeys,
    testing::Values(KeyAxisCase{"Horizontal", {}, 0}, KeyAxisCase{"Horizontal", {"D"}, 1},
                    KeyAxisCase{"Horizontal", {"A"}, -1}, KeyAxisCase{"Horizontal", {"A", "D"}, 0},
                    KeyAxisCase{"Horizontal", {"Right"}, 1},
                    KeyAxisCase{"Horizontal", {"Left"}, -1},
                    KeyAxisCase{"Horizontal", {"Left", "D"}, 1}, KeyAxisCase{"Vertical", {"W"}, 1},
                    KeyAxisCase{"Vertical", {"S"}, -1}, KeyAxisCase{"Vertical", {"Up"}, 1},
                    KeyAxisCase{"Vertical", {"Down"}, -1}, KeyAxisCase{"ZoomV", {"PageDown"}, 0.1f},
                    KeyAxisCase{"ZoomV", {"PageUp"}, -0.1f}, KeyAxisCase{"ZoomV", {"-"}, 0.1f},
                    KeyAxisCase{"ZoomV", {"="}, -0.1f}));

// Two frames without events must not drop the key, since only a release ends it. The release then
// counts without another BeginFrame.
TEST(Axis, KeysAreHeldAcrossFrames) {
    InputState input;
    input.BeginFrame();
    input.InjectKey("D", true);
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    input.InjectKey("D", false);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
}

struct StickCase {
    const char* axis;
    const char* padAxis;
    // The value as injected, before clamping, dead zone and scale.
    float raw;
    float expected;
};

// Names the case in test names and failure messages.
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.axis << " from " << c.padAxis << " at " << c.raw;
}

class StickDeadZone : public testing::TestWithParam<StickCase> {};

// Values up to the dead zone of 0.15 read as 0, and the rest is stretched over the full range:
// 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. Without the stretching the axis would jump from 0 to
// 0.15 at the edge of the zone.
TEST_P(StickDeadZone, SwallowsRestNoiseAndRescales) {
    const auto& c = GetParam();
    InputState input;
    input.BeginFrame();
    input.InjectPadAxis(0, c.padAxis, c.raw);
    EXPECT_NEAR(input.GetAxis(c.axis), c.expected, 1e-5) << c.axis << " at " << c.raw;
}

// The last case injects 7 and expects 1, so values out of range are clamped. ScrollbarH listens to
// the right stick only, hence 0 for a full left deflection.
INSTANTIATE_TEST_SUITE_P(
    Defaults, StickDeadZone,
    testing::Values(
        StickCase{"PadHorizontal", "leftx", 0.005f, 0},
        StickCase{"PadHorizontal", "leftx", 0.15f, 0},
        StickCase{"PadHorizontal", "leftx", -0.15f, 0},
        StickCase{"PadHorizontal", "leftx", 0.575f, 0.5f},
        StickCase{"PadHorizontal", "leftx", -0.575f, -0.5f},
        StickCase{"PadHorizontal", "leftx", 1, 1}, StickCase{"PadHorizontal", "leftx", -1, -1},
        StickCase{"PadVertical", "lefty", 0.575f, 0.5f},
        // "Vertical" reads up as positive; SDL's stick y grows downwards.
        StickCase{"Vertical", "lefty", 1, -1}, StickCase{"Horizontal", "leftx", 0.575f, 0.5f},
        StickCase{"ScrollbarH", "rightx", -0.575f, -0.5f}, StickCase{"ScrollbarH", "leftx", 1, 0},
        StickCase{"ZoomV", "lefttrigger", 1, 0.1f}, StickCase{"ZoomV", "righttrigger", 1, -0.1f},
        StickCase{"PadHorizontal", "leftx", 7, 1}));

// The source furthest from rest wins and keeps its sign; nothing is summed. First -1 beats 0.4.
// Then -0.3 shrinks to about -0.18 behind the dead zone and loses to 0.4, which becomes about
// 0.29. At last the D key beats both with 1.
TEST(Axis, LargestDeflectionWinsOverSourcesAndControllers) {
    InputState input;
    input.BeginFrame();
    input.InjectPadAxis(1, "leftx", 0.4f);
    input.InjectPadAxis(2, "leftx", -1);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1);
    input.InjectPadAxis(2, "leftx", -0.3f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), (0.4f - 0.15f) / 0.85f, 1e-5);
    input.InjectKey("D", true);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
}

// Unlike wheel steps, an injected axis value outlives BeginFrame, so it has to be set back to 0 by
// hand. It is taken without the 0.1 scale of ZoomV's own sources but is still clamped, so -3 reads
// as -1.
TEST(Axis, InjectedValueIsHeldUntilChanged) {
    InputState input;
    input.BeginFrame();
    input.InjectAxis("ZoomV", 0.5f);
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("ZoomV"), 0.5f);
    input.InjectAxis("ZoomV", -3);
    EXPECT_FLOAT_EQ(input.GetAxis("ZoomV"), -1);
    input.InjectAxis("ZoomV", 0);
    EXPECT_FLOAT_EQ(input.GetAxis("ZoomV"), 0);
}

TEST(Controller, RemovalReleasesItsButtonsAndAxes) {
    InputState input;
    input.BeginFrame();
    input.InjectPadButton(5, "a", true);
    input.InjectPadAxis(5, "leftx", 1);
    input.BeginFrame();
    // Removing a controller acts like letting go of everything on it, with a proper up edge.
    // Otherwise Submit would stay held with nothing left to release it.
    input.RemovePad(5);
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentUp);
    EXPECT_FLOAT_EQ(input.GetAxis("PadHorizontal"), 0);
    input.BeginFrame();
    EXPECT_EQ(ButtonEdges(input, "Submit"), kIdle);
    input.InjectPadButton(5, "a", true);  // the same number may come back
    EXPECT_EQ(ButtonEdges(input, "Submit"), kWentDown);
}

TEST(Controller, NamesMatchInAnyCase) {
    InputState input;
    input.BeginFrame();
    input.InjectPadButton(0, "A", true);
    EXPECT_TRUE(input.GetButton("Submit"));
}

// --- Unknown names and bad values ----------------------------------------------------------

TEST(UnknownNames, ReadAsRestAndAreLoggedOncePerName) {
    platform_test::LogCapture log;
    InputState input;
    input.BeginFrame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(input.GetButton("Jump"));
        EXPECT_FALSE(input.GetButtonDown("Jump"));
        EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 0);
    }
    // Injecting an unknown name is ignored as well; the reads below still give rest values.
    input.InjectButton("Jump", true);
    input.InjectAxis("Jump", 1);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("submit"), 0) << "binding names are exact";
    int jumpLines = 0;
    // Each matching line adds 1. The twelve calls that use this name must share one line, so
    // polling every frame can't flood the log. The quotes keep the match to the exact name.
    for (const auto& line : log.lines) jumpLines += line.text.find("\"Jump\"") != line.text.npos;
    EXPECT_EQ(jumpLines, 1) << log.Dump();
}

TEST(BadValues, AreIgnored) {
    platform_test::LogCapture log;
    InputState input;
    input.BeginFrame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A valid position comes first, so that the check for {10, 10} shows the NaN move was dropped
    // as a whole, its usable y of 3 included.
    input.InjectMouseMove(10, 10);
    input.InjectMouseMove(nan, 3);
    input.InjectWheel(nan);
    input.InjectAxis("Horizontal", nan);
    input.InjectPadAxis(0, "leftx", nan);
    // One NaN coordinate is enough to refuse the touch, so the count stays 0.
    input.InjectTouch(1, engine::TouchPhase::Began, nan, 0);
    input.InjectKey("", true);
    EXPECT_EQ(input.mousePosition(), (engine::Vec2{10, 10}));
    EXPECT_FLOAT_EQ(input.mouseWheelDelta(), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Device, OrientationIsUnknownUntilReported) {
    InputState input;
    // Read before any BeginFrame: the orientation doesn't depend on frames and simply keeps the
    // last reported value.
    EXPECT_EQ(input.deviceOrientation(), engine::DeviceOrientation::Unknown);
    input.SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(input.deviceOrientation(), engine::DeviceOrientation::LandscapeLeft);
}

}  // namespace
