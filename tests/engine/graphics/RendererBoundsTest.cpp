// Renderer bounds need no device: they are what framing, culling and previews rely on headless.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/LineRenderer.h"
#include "tests/engine/graphics/GraphicsScenes.h"

namespace engine {
namespace {

// Each component gets its own non-fatal check, so a wrong rectangle reports each side that is off
// and the test goes on; the label tells which row or step failed.
void ExpectRect(Rect actual, Rect expected, const std::string& label) {
    constexpr float kTolerance = 2e-3f;  // positions near 5000 keep about 3 decimals
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << label;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << label;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << label;
}

// One table row: the renderer to build, then the local transform given to its object. The rotation
// is in degrees about z, and expected holds the lower left corner and the size in world units.
struct BoundsCase {
    std::string label;
    std::function<Renderer&(Engine&, GameObject&)> make;  // adds the renderer to the object
    Vec3 position;
    float rotation;
    Vec3 scale;
    Rect expected;
};

// The pivot is a fraction of the size: {0, 0} puts the object's origin at the lower left corner,
// the default in the middle. It has to be set before the sprite is handed to the renderer.
Renderer& Box(GameObject& o, Vec2 size, Vec2 pivot = {0.5f, 0.5f}, bool flipX = false) {
    Sprite sprite = Sprite::RoundedBox(size, 0.1f);
    sprite.pivot = pivot;
    auto& r = o.AddComponent<SpriteRenderer>(sprite);
    r.SetFlipX(flipX);
    return r;
}

TEST(RendererBounds, FollowTranslationRotationScaleAndMirroring) {
    // The corner (1, 0.7) turned by 45 degrees reaches (1 + 0.7) / sqrt(2), about 1.202, and the
    // other corners reach as far in x, so the bounds become a square.
    const float diagonal = 1.7f / std::sqrt(2.0f);  // half extents (1, 0.7) turned by 45 degrees
    const BoundsCase cases[] = {
        {"disc moved",
         [](Engine&, GameObject& o) -> Renderer& {
             return o.AddComponent<SpriteRenderer>(Sprite::Disc(1));
         },
         {2, 3, 0},
         0,
         {1, 1, 1},
         {1.5f, 2.5f, 1, 1}},
        {"box turned 90",
         [](Engine&, GameObject& o) -> Renderer& {
             return Box(o, {2, 1});
         },
         {0, 0, 0},
         90,
         {1, 1, 1},
         {-0.5f, -1, 1, 2}},
        {"box from its corner, mirrored by scale",
         [](Engine&, GameObject& o) -> Renderer& {
             // The unscaled box spans x 0 to 2; scale -1 and the move by 1 give 1 - 2 = -1 up to
             // 1. The width must stay positive, with x at the new left edge.
             return Box(o, {2, 1}, {0, 0});
         },
         {1, 0, 0},
         0,
         {-1, 1, 1},
         {-1, 0, 2, 1}},
        {"box from its corner, flipX",
         [](Engine&, GameObject& o) -> Renderer& {
             // flipX mirrors about the pivot, not the middle of the picture: 0 to 2 becomes -2 to
             // 0.
             return Box(o, {2, 1}, {0, 0}, true);
         },
         {0, 0, 0},
         0,
         {1, 1, 1},
         {-2, 0, 2, 1}},
        {"box mirrored and flipped back",
         [](Engine&, GameObject& o) -> Renderer& {
             // Two mirrorings cancel: flipX gives -2 to 0, then scale -2 gives 0 to 4.
             return Box(o, {2, 1}, {0, 0}, true);
         },
         {0, 0, 0},
         0,
         {-2, 1, 1},
         {0, 0, 4, 1}},
        {"piece mesh turned 45",
         [](Engine&, GameObject& o) -> Renderer& {
             return o.AddComponent<MeshRenderer>(enginetest::PieceMesh());
         },
         {0, 0, 0},
         45,
         {1, 1, 1},
         {-diagonal, -diagonal, 2 * diagonal, 2 * diagonal}},
        {"piece mesh scaled unevenly",
         [](Engine&, GameObject& o) -> Renderer& {
             // The scale applies before the move: half extents (1, 0.7) become (2, 0.35), so the
             // corner is 5000 - 2 and 5000 - 0.35.
             return o.AddComponent<MeshRenderer>(enginetest::PieceMesh());
         },
         {5000, 5000, 0},
         0,
         {2, 0.5f, 1},
         {4998, 4999.65f, 4, 0.7f}},
        {"sprite image 200 x 100 px at 100 px per unit",
         [](Engine&, GameObject& o) -> Renderer& {
             // The size comes from the 200 px wide cut-out, not the 400 px wide texture.
             return o.AddComponent<SpriteRenderer>(
                 Sprite::FromTexture(TextureId{7}, {400, 100}, 100, {0.5f, 0}, {0, 0, 200, 100}));
         },
         {0, 0, 0},
         0,
         {1, 1, 1},
         {-1, 0, 2, 1}},
    };
    for (const BoundsCase& c : cases) {
        Engine e;
        GameObject& o = e.CreateObject(c.label);
        // The renderer exists before the transform is set, so bounds() has to reflect later
        // changes.
        Renderer& r = c.make(e, o);
        o.SetLocalPosition(c.position);
        o.SetLocalEulerAngles({0, 0, c.rotation});
        o.SetLocalScale(c.scale);
        ExpectRect(r.bounds(), c.expected, c.label);
    }
}

TEST(RendererBounds, FollowTheObjectAndItsParentAfterMoves) {
    Engine e;
    GameObject& parent = e.CreateObject("Piece");
    GameObject& child = e.CreateObject("Wheel", &parent);
    auto& wheel = child.AddComponent<SpriteRenderer>(Sprite::Disc(2));
    child.SetLocalPosition({1, 0, 0});
    ExpectRect(wheel.bounds(), {0, -1, 2, 2}, "before");
    // The wheel's centre is now at 10 + 1 = 11, so its left edge is at 10.
    parent.SetPosition({10, 0, 0});
    ExpectRect(wheel.bounds(), {10, -1, 2, 2}, "parent moved");
    parent.SetLocalScale({-1, 1, 1});  // mirroring the piece moves the wheel to the other side
    ExpectRect(wheel.bounds(), {8, -1, 2, 2}, "parent mirrored");
    // The mirrored centre is at 10 - 1 = 9; a disc 4 wide then starts at 7.
    wheel.SetSprite(Sprite::Disc(4));
    ExpectRect(wheel.bounds(), {7, -2, 4, 4}, "sprite changed");
}

TEST(RendererBounds, LinesInWorldSpaceIgnoreTheirObject) {
    Engine e;
    GameObject& o = e.CreateObject("Line");
    o.SetPosition({100, 100, 0});
    auto& line = o.AddComponent<LineRenderer>();
    std::vector<Vec3> points{{0, 0, 0}, {4, 2, 0}, {2, -1, 5}};
    line.SetPositions(points);
    line.SetWidth(0.5f);
    // World space is the default. The points span x 0 to 4 and y -1 to 2, and half the width,
    // 0.25, is added on each side; z plays no part.
    ExpectRect(line.bounds(), {-0.25f, -1.25f, 4.5f, 3.5f}, "world space");
    line.SetUseWorldSpace(false);
    ExpectRect(line.bounds(), {99.75f, 98.75f, 4.5f, 3.5f}, "object space");
}

TEST(RendererBounds, NothingDrawnIsAPointAtTheObject) {
    Engine e;
    GameObject& o = e.CreateObject("Empty");
    o.SetPosition({3, 4, 0});
    auto& mesh = o.AddComponent<MeshRenderer>();
    ExpectRect(mesh.bounds(), {3, 4, 0, 0}, "no mesh");
    auto& line = e.CreateObject("Line").AddComponent<LineRenderer>();
    ExpectRect(line.bounds(), {0, 0, 0, 0}, "no points");
}

}  // namespace
}  // namespace engine
