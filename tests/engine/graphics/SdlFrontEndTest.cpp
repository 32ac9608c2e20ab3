// The window front end on SDL's dummy video driver (as the tests run), or a real display when
// SDL_VIDEODRIVER says so.

#include "engine/app/SdlFrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "tests/engine/graphics/GraphicsScenes.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

// The event is zeroed first, so fields other than the type and the window event id are 0. Tests
// pass it straight to HandleEvent instead of going through SDL's queue.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// Keeps the calls in order, so a test can compare their number and their direction at once.
class PauseCounter : public Component {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Opens a small window on a fresh engine for each test. The log is captured from before the window
// is created, so that a failure to open can print its cause.
class WindowFrontEnd : public testing::Test {
protected:
    void SetUp() override {
        SdlFrontEndOptions options;
        options.width = 320;
        options.height = 180;
        // Without vsync a frame does not wait for the display.
        options.vsync = false;
        frontEnd = SdlFrontEnd::Create(e, options);
        // Create() returns null on failure. A fatal failure in SetUp keeps the test body from
        // running, so the tests may use frontEnd unchecked.
        ASSERT_NE(frontEnd, nullptr) << log.Dump();
    }
    void TearDown() override { frontEnd.reset(); }

    platform_test::LogCapture log;
    Engine e;
    std::unique_ptr<SdlFrontEnd> frontEnd;
};

TEST_F(WindowFrontEnd, MinimiseAndRestoreAreEachHeardOnce) {
    auto& counter = e.CreateObject("Saver").AddComponent<PauseCounter>();
    // Minimising can arrive as several events. The first pauses the application and the others
    // find it paused already, so they must not be passed on; the same goes for the three that
    // bring the window back.
    for (auto id : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED})
        frontEnd->HandleEvent(WindowEvent(id));
    EXPECT_TRUE(e.Service<Application>().isPaused());
    for (auto id : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED})
        frontEnd->HandleEvent(WindowEvent(id));
    frontEnd->HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    frontEnd->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    // Eight events, four calls: two full rounds of pause and resume.
    EXPECT_EQ(counter.heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowFrontEnd, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(frontEnd->BeginFrame(e));
    frontEnd->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(frontEnd->BeginFrame(e));
}

TEST_F(WindowFrontEnd, QuitEventEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // This one goes through SDL's queue, so BeginFrame has to fetch and handle it itself before it
    // answers whether the loop goes on.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(frontEnd->BeginFrame(e));
}

TEST_F(WindowFrontEnd, F11TogglesBorderlessFullscreen) {
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    frontEnd->HandleEvent(f11);
    EXPECT_TRUE(frontEnd->isFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(frontEnd->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    f11.key.repeat = 1;  // holding the key does not flicker
    frontEnd->HandleEvent(f11);
    EXPECT_TRUE(frontEnd->isFullscreen());
    // No key-up was sent in between: the repeat flag alone separates a new press from a held key.
    f11.key.repeat = 0;
    frontEnd->HandleEvent(f11);
    EXPECT_FALSE(frontEnd->isFullscreen());
}

TEST_F(WindowFrontEnd, EventsReachTheInputLayer) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    InputState& input = e.Service<Input>().state();
    // The input frame starts before the events arrive; an edge lasts until the next BeginFrame of
    // the input state.
    input.BeginFrame();
    frontEnd->BeginFrame(e);
    frontEnd->HandleEvent(press);
    // SDL numbers the left button 1, the input layer 0, so the front end has to translate.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.BeginFrame();  // a new input frame: the edge is gone, the button still held
    frontEnd->BeginFrame(e);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(WindowFrontEnd, DrawsTheSceneIntoTheWindowAndTakesScreenshots) {
    platform_test::TempFolder folder;
    enginetest::AddMainCamera(e);
    enginetest::AddMarble(e, {0, 0}, 4);
    PixelSize screen = e.Service<Graphics>().screenPixels();
    EXPECT_GE(screen.width, 320);  // at least the window's points; more on HiDPI
    std::string path = (folder.path() / "window.png").string();
    frontEnd->RequestScreenshot(path);
    // The order is that of the main loop: BeginFrame takes in events, RunFrame advances and draws
    // the scene, EndFrame finishes it. The file is read after all three.
    ASSERT_TRUE(frontEnd->BeginFrame(e));
    e.RunFrame(frontEnd->NextFrameSeconds());
    frontEnd->EndFrame(e);
    std::optional<Image> shot = LoadImageFile(path);
    ASSERT_TRUE(shot.has_value()) << log.Dump();
    EXPECT_EQ(shot->width, screen.width);
    EXPECT_EQ(shot->At(2, 2), ToColor32(enginetest::kBackdrop));
    // Samples the marble a ninth of the height below its middle: for 180 rows that is row 90 + 20
    // = 110. Unlike Near(), this comparison is exact.
    EXPECT_EQ(shot->At(shot->width / 2, shot->height / 2 + shot->height / 9),
              ToColor32({0.84f, 0.11f, 0.64f, 1}));
    EXPECT_GT(e.Service<Graphics>().lastFrameStats().geometryCalls, 0);
}

TEST_F(WindowFrontEnd, NothingIsDrawnWhileMinimised) {
    enginetest::AddMainCamera(e);
    enginetest::AddMarble(e, {0, 0});
    frontEnd->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    e.RunFrame(1.0 / 60);
    frontEnd->EndFrame(e);
    // The scene has a camera and a marble, so 0 calls can only come from the window being
    // minimised.
    EXPECT_EQ(e.Service<Graphics>().lastFrameStats().geometryCalls, 0);
}

TEST_F(WindowFrontEnd, TheWindowBacksTheClipboardWhileOpen) {
    auto& app = e.Service<Application>();
    app.SetClipboard("exported save");
    EXPECT_EQ(app.clipboard(), "exported save");
    frontEnd.reset();  // back to the in-memory clipboard
    // Text set while the window was open did not go into the in-memory clipboard, which therefore
    // reads empty.
    EXPECT_EQ(app.clipboard(), "");
}

// Uses no fixture, because the fixture's SetUp insists that the window opens.
TEST(WindowFrontEndOptions, ABadSizeIsRefusedWithAMessage) {
    platform_test::LogCapture log;
    Engine e;
    SdlFrontEndOptions options;
    options.width = 0;
    EXPECT_EQ(SdlFrontEnd::Create(e, options), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"window"})) << log.Dump();
}

}  // namespace
}  // namespace engine
