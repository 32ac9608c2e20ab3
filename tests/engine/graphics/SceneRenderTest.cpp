// The test scene drawn headless through the software renderer into a PNG screenshot, then
// checked pixel by pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"
#include "tests/engine/graphics/GraphicsScenes.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

using enginetest::AddMainCamera;
using enginetest::AddPiece;
using enginetest::PieceMaterial;
using enginetest::PieceMesh;

// The camera size is half the visible height, hence 360 / (2 * 5) = 36. The outline test's pixel
// offsets depend on this number, so change them together.
constexpr PixelSize kScreen{640, 360};  // 36 pixels per world unit with the camera size 5

// Draws a label in the top left corner while enabled, the way interface widgets do.
class Label : public Component, public Drawable {
public:
    std::string text = "Tumblewick";
    // Registration follows the enabled state: Graphics is handed a plain reference, and OnDisable
    // withdraws it again. The label is drawn in frames between the two calls.
    void OnEnable() override { engine().Service<Graphics>().Register(*this); }
    void OnDisable() override { engine().Service<Graphics>().Unregister(*this); }
    void Draw(DrawContext& context) override {
        DrawParams params;
        params.space = DrawSpace::Screen;
        TextStyle style{&Font::Default(), 32, colors::kBlack};
        // Screen space counts y upwards from the bottom, so the height minus 10 lies 10 pixels
        // below the top edge. Images count rows from the top, which is why the pixel checks start
        // at row 10.
        context.text.Draw(context.draw, params, style, text, {10, context.screenSize.y - 10});
    }
};

// Compares red, green and blue separately after turning the expected colour into 8-bit channels;
// the tolerance absorbs rounding in drawing. Alpha is left out, so a test that cares about
// coverage has to read it itself.
bool Near(Color32 a, Color b, int tolerance = 3) {
    Color32 c = ToColor32(b);
    return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance &&
           std::abs(a.b - c.b) <= tolerance;
}

std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// Gives each test its own engine with a fixed screen and a main camera. A test adds its objects,
// takes a picture with Shot() and looks up world points in it with At(); changes made after a shot
// show up in the next one.
class SceneRender : public testing::Test {
protected:
    void SetUp() override {
        graphics().SetScreen(kScreen, 1);
        camera = &AddMainCamera(e);
    }

    Graphics& graphics() { return e.Service<Graphics>(); }

    // Runs one frame with a screenshot requested and reads the PNG back.
    Image Shot() {
        // The counter gives each picture of a test its own file, so a second shot can't read back
        // the first one's pixels.
        std::string path = (folder.path() / ("shot" + std::to_string(shots++) + ".png")).string();
        // The request must come before the frame: a headless frame without one draws nothing. That
        // same frame also has to write the file, which the pending check confirms.
        graphics().RequestScreenshot(path);
        e.RunFrame(1.0 / 60);
        EXPECT_FALSE(graphics().screenshotPending());
        std::optional<Image> image = LoadImageFile(path);
        EXPECT_TRUE(image.has_value()) << path;
        // A failed load is already recorded above, but EXPECT does not stop the function, so an
        // empty image stands in for the result.
        return image.value_or(Image{});
    }

    // The pixel showing a world point.
    Color32 At(const Image& image, Vec2 world) const {
        // Screen y grows upwards while image rows grow downwards, so the row is flipped: with 360
        // rows, screen y 0 is row 359 and screen y 359 is row 0. Fractions are cut off, giving the
        // pixel that contains the point.
        Vec3 s = camera->WorldToScreenPoint({world, 0});
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }

    // Declared before the engine, so it is destroyed after it and the folder object outlives
    // whatever still uses its path.
    platform_test::TempFolder folder;
    Engine e;
    Camera* camera = nullptr;
    int shots = 0;
};

TEST_F(SceneRender, EachMeshChannelShowsItsMaterialColour) {
    AddPiece(e, {0, 0}, PieceMesh(), PieceMaterial());
    Image image = Shot();
    // Fatal, because with another picture size the pixel lookups below would compare the wrong
    // places.
    ASSERT_EQ(image.width, kScreen.width);
    struct Case {
        Vec2 world;
        Color expected;
    };
    // The mesh reaches 1 to the sides and 0.7 up and down, so y = 0.6 falls in the highlight
    // strip, y = -0.6 in the shade strip, and y = 1.5 is off the piece and shows the backdrop.
    for (const Case& c :
         {Case{{0, 0}, enginetest::kMain}, Case{{0.5f, 0.6f}, enginetest::kHighlight},
          Case{{-0.5f, -0.6f}, enginetest::kShade}, Case{{0, 1.5f}, enginetest::kBackdrop}}) {
        Color32 got = At(image, c.world);
        EXPECT_TRUE(Near(got, c.expected))
            << "at (" << c.world.x << ", " << c.world.y << ") got " << Show(got);
    }
}

TEST_F(SceneRender, RecolouringOnePieceLeavesThoseSharingTheMaterial) {
    auto shared = PieceMaterial();
    auto& left = AddPiece(e, {-3, 0}, PieceMesh(), shared);
    AddPiece(e, {3, 0}, PieceMesh(), shared);
    Color red{0.9f, 0.1f, 0.1f, 1};
    // Both pieces were given the same material pointer. Writing through one renderer's material()
    // must stay with that renderer, or the right piece would turn red as well.
    left.material().SetColor(Material::kColorMain, red);
    Image image = Shot();
    EXPECT_TRUE(Near(At(image, {-3, 0}), red)) << Show(At(image, {-3, 0}));
    EXPECT_TRUE(Near(At(image, {3, 0}), enginetest::kMain)) << Show(At(image, {3, 0}));
}

TEST_F(SceneRender, SelectionOutlineShowsOnlyWithHighlightVisibility) {
    auto& piece = AddPiece(e, {0, 0}, PieceMesh(), PieceMaterial());
    Material& m = piece.material();
    // What a placed piece writes when it starts and when it is selected.
    m.SetFloat(Material::kSelectionHighlightWidth, 0.0013f);
    m.SetFloat(Material::kSelectionHighlightGlowIntensity, 1);
    m.SetColor(Material::kSelectionHighlightColor, {0.58f, 0.06f, 0.46f, 1});
    // Two pixels outside the top and the left edge: the piece's shadow falls down and right.
    const Vec2 justAbove{0, 0.7f + 2.0f / 36};
    const Vec2 justLeft{-1 - 2.0f / 36, 0};

    m.SetFloat(Material::kHighlightVisibility, 0);
    Image hidden = Shot();
    EXPECT_TRUE(Near(At(hidden, justAbove), enginetest::kBackdrop)) << Show(At(hidden, justAbove));
    EXPECT_TRUE(Near(At(hidden, justLeft), enginetest::kBackdrop)) << Show(At(hidden, justLeft));

    m.SetFloat(Material::kHighlightVisibility, 1);
    Image shown = Shot();
    for (Vec2 p : {justAbove, justLeft}) {
        Color32 c = At(shown, p);
        // Grey backdrop pulled towards the purple: red and blue above green.
        EXPECT_GT(c.r, c.g + 20) << Show(c);
        EXPECT_GT(c.b, c.g + 20) << Show(c);
    }
    // The piece itself keeps its colour inside the outline.
    EXPECT_TRUE(Near(At(shown, {0, 0}), enginetest::kMain)) << Show(At(shown, {0, 0}));
}

TEST_F(SceneRender, XRayThinsTheBodyButNotItsEdges) {
    // Read alpha from an off-screen picture cleared to transparent.
    GameObject& eye = e.CreateObject("Preview");
    eye.SetPosition({0, 0, -10});
    auto& preview = eye.AddComponent<Camera>();
    preview.SetTargetSize({256, 256});
    preview.orthographicSize = 1;
    preview.backgroundColor = colors::kTransparent;
    auto& piece = AddPiece(e, {0, 0}, PieceMesh(), PieceMaterial());
    auto alphaAt = [&](const Image& image, Vec2 world) {
        Vec3 s = preview.WorldToScreenPoint({world, 0});
        return static_cast<int>(
            image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y)).a);
    };
    Image solid = preview.Render();
    piece.material().SetFloat(Material::kXRay, 0.71f);
    Image xray = preview.Render();
    ASSERT_FALSE(solid.Empty());
    // Left of where the piece's own shadow falls (down and right), so the body alone covers.
    const Vec2 body{-0.95f, 0};
    EXPECT_EQ(alphaAt(solid, body), 255);
    EXPECT_NEAR(alphaAt(xray, body), 74, 3);    // 29 % of the body still covers
    EXPECT_EQ(alphaAt(xray, {0, 0.6f}), 255);   // highlight strip
    EXPECT_EQ(alphaAt(xray, {0, -0.6f}), 255);  // shade strip
}

TEST_F(SceneRender, SecretLoopLayerDrawsOverDefaultWhateverTheOrder) {
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Both discs sit at the origin and cover each other fully, so the pixel at the centre tells
    // which was drawn last.
    GameObject& loop = e.CreateObject("Loop marble");
    auto& inLoop = loop.AddComponent<SpriteRenderer>(Sprite::Disc(2));
    inLoop.color = red;
    inLoop.SetSortingLayerName("SecretLoopLayer");
    GameObject& field = e.CreateObject("Field marble");
    auto& onField = field.AddComponent<SpriteRenderer>(Sprite::Disc(2));
    onField.color = blue;
    onField.sortingOrder = 100;  // a high order never lifts it out of its layer
    Image image = Shot();
    EXPECT_TRUE(Near(At(image, {0, 0}), red)) << Show(At(image, {0, 0}));

    inLoop.SetSortingLayerName("Default");  // same layer now: the order decides
    image = Shot();
    EXPECT_TRUE(Near(At(image, {0, 0}), blue)) << Show(At(image, {0, 0}));
}

TEST_F(SceneRender, UnknownSortingLayerIsLoggedAndDrawsAsDefault) {
    platform_test::LogCapture log;
    GameObject& o = e.CreateObject("Lost");
    auto& sprite = o.AddComponent<SpriteRenderer>(Sprite::Disc(2));
    sprite.SetSortingLayerName("Foreground");
    // The warning has to name both the layer and the object, so a bad name can be traced to its
    // source.
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"Foreground", "Lost"})) << log.Dump();
    // Value 0 stands for the default layer; the unknown name must not keep the sprite from being
    // drawn, here in its untinted white.
    EXPECT_EQ(sprite.sortingLayerValue(), 0);
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), colors::kWhite));
}

TEST_F(SceneRender, LinesAndSpritesAndTextFromADrawable) {
    GameObject& track = e.CreateObject("Track");
    auto& line = track.AddComponent<LineRenderer>();
    // With the width 0.3 set below, the line covers y -3.15 to -2.85, so the probe at y = -2.5
    // must still show the backdrop.
    std::vector<Vec3> points{{-4, -3, 0}, {4, -3, 0}};
    line.SetPositions(points);
    line.SetWidth(0.3f);
    line.color = {1, 0, 0, 1};
    GameObject& box = e.CreateObject("Box");
    box.SetPosition({3, 2, 0});
    auto& sprite = box.AddComponent<SpriteRenderer>(Sprite::RoundedBox({1.5f, 1}, 0.2f));
    sprite.color = {0, 0, 1, 1};
    auto& label = e.CreateObject("Label").AddComponent<Label>();
    Image image = Shot();

    EXPECT_TRUE(Near(At(image, {0, -3}), {1, 0, 0, 1})) << Show(At(image, {0, -3}));
    EXPECT_TRUE(Near(At(image, {0, -2.5f}), enginetest::kBackdrop));
    EXPECT_TRUE(Near(At(image, {3, 2}), {0, 0, 1, 1})) << Show(At(image, {3, 2}));
    // Dark text pixels in the label's box at the top left, none below it.
    auto darkPixels = [&](int x0, int y0, int x1, int y1) {
        // Counts pixels whose red channel is below 60; the end column and row are not included.
        // The blue box has no red either and would count as dark, so an area passed in must keep
        // clear of it.
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) dark += image.At(x, y).r < 60;
        return dark;
    };
    EXPECT_GT(darkPixels(10, 10, 200, 50), 100);
    EXPECT_EQ(darkPixels(10, 60, 200, 100), 0);

    label.SetEnabled(false);  // unregistered: gone from the next frame
    image = Shot();
    // ASSERT stops at the first dark pixel; EXPECT could print up to 40 * 190 = 7600 failures.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 200; ++x) ASSERT_GT(image.At(x, y).r, 60) << x << ", " << y;
}

TEST_F(SceneRender, CameraSeesOnlyLayersInItsCullingMask) {
    GameObject& hidden = e.CreateObject("Race marble");
    hidden.SetLayer(24);
    hidden.AddComponent<SpriteRenderer>(Sprite::Disc(2)).color = {1, 0, 0, 1};
    // Each layer is one bit of the mask, so this keeps all layers but 24. The object itself is
    // untouched: when the mask is opened again the disc must appear in the next shot.
    camera->cullingMask = ~(1u << 24);
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), enginetest::kBackdrop));
    camera->cullingMask = ~0u;
    EXPECT_TRUE(Near(At(Shot(), {0, 0}), {1, 0, 0, 1}));
}

TEST_F(SceneRender, HeadlessFramesDrawNothingUntilAScreenshotIsAsked) {
    AddPiece(e, {0, 0}, PieceMesh(), PieceMaterial());
    for (int i = 0; i < 3; ++i) e.RunFrame(1.0 / 60);
    // The piece is in view the whole time, so 0 means that drawing was skipped, not that the scene
    // was empty.
    EXPECT_EQ(graphics().lastFrameStats().geometryCalls, 0);
    Shot();
    EXPECT_GT(graphics().lastFrameStats().geometryCalls, 0);
}

}  // namespace
}  // namespace engine
