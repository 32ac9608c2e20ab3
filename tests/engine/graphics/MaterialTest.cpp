/*
 * Tests a material as a set of named, typed properties with a version number, then follows those
 * values to where they are used. ShadeMeshVertex turns a material and a mesh vertex into a colour,
 * and MeshRenderer draws with a shared material until it is asked for one of its own. The version
 * changes with each edit, and a copy gets a different one even though its contents match.
 */
#include "engine/graphics/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/MaterialDrawing.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

TEST(Material, KeepsEveryPropertyWithItsType) {
    Material m(MaterialKind::Piece);
    m.SetFloat(Material::kXRay, 0.71f);
    m.SetColor(Material::kSelectionHighlightColor, {0.58f, 0.06f, 0.46f, 1});
    m.SetVector("_Wobble", {1, 2, 3, 4});
    m.SetFloat("_SomethingNoKindReads", 5);  // kept, ignored when drawing
    EXPECT_EQ(m.GetFloat(Material::kXRay), 0.71f);
    EXPECT_EQ(m.GetColor(Material::kSelectionHighlightColor), (Color{0.58f, 0.06f, 0.46f, 1}));
    EXPECT_EQ(m.GetVector("_Wobble"), (MaterialVector{1, 2, 3, 4}));
    EXPECT_EQ(m.GetFloat("_SomethingNoKindReads"), 5);
    // Four names were set, and the one that no kind reads counts like the others.
    EXPECT_EQ(m.properties().size(), 4u);
    // Asking with the wrong type or a missing name gives the fallback.
    EXPECT_EQ(m.GetFloat(Material::kSelectionHighlightColor, -1), -1);
    // A float is not converted into a colour: the name exists, but the type does not match, so the
    // fallback comes back.
    EXPECT_EQ(m.GetColor(Material::kXRay, colors::kBlack), colors::kBlack);
    EXPECT_EQ(m.GetFloat("_Missing", 2), 2);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Setting another type under a name replaces the value.
    m.SetColor(Material::kXRay, colors::kWhite);
    EXPECT_EQ(m.GetFloat(Material::kXRay, -1), -1);
    // Still four, because a name holds one value of one type; the colour took the float's place
    // rather than sitting beside it.
    EXPECT_EQ(m.properties().size(), 4u);
}

TEST(Material, EveryChangeGivesANewVersionAndCopiesTheirOwn) {
    Material m(MaterialKind::Piece);
    // Versions are compared only for being different, so the test does not depend on how they are
    // numbered.
    uint64_t v0 = m.version();
    m.SetFloat(Material::kHighlightVisibility, 1);
    uint64_t v1 = m.version();
    m.SetRenderQueue(510);
    uint64_t v2 = m.version();
    m.SetKind(MaterialKind::Unlit);
    EXPECT_NE(v0, v1);
    EXPECT_NE(v1, v2);
    EXPECT_NE(v2, m.version());
    Material copy = m;
    // Equal contents are not enough for an equal version: the two can be changed separately from
    // here on, and a shared number would make them look the same.
    EXPECT_NE(copy.version(), m.version());
    EXPECT_EQ(copy.renderQueue(), 510);
    EXPECT_EQ(copy.kind(), MaterialKind::Unlit);
}

TEST(Material, PieceChannelsTakeTheirColoursAndXRayThinsOnlyTheBody) {
    Material m(MaterialKind::Piece);
    m.SetColor(Material::kColorMain, {1, 0, 0, 1});
    m.SetColor(Material::kColorHighlight, {0, 1, 0, 1});
    m.SetColor(Material::kColorShade, {0, 0, 1, 1});
    m.SetFloat(Material::kXRay, 0.75f);
    Color half{0.5f, 0.5f, 0.5f, 1};
    // The vertex colour multiplies the channel's colour, and X-ray takes its share of the alpha:
    // red is 0.5 * 1, alpha is 1 * (1 - 0.75) = 0.25.
    EXPECT_EQ(ShadeMeshVertex(m, {{0, 0}, MeshChannel::Main, half}), (Color{0.5f, 0, 0, 0.25f}));
    // Alpha stays 1 here and for the shade, although the same X-ray value of 0.75 is set.
    EXPECT_EQ(ShadeMeshVertex(m, {{0, 0}, MeshChannel::Highlight, half}), (Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(ShadeMeshVertex(m, {{0, 0}, MeshChannel::Shade, half}), (Color{0, 0, 0.5f, 1}));
    // Other kinds show the vertex colour and ignore the piece properties.
    m.SetKind(MaterialKind::Unlit);
    EXPECT_EQ(ShadeMeshVertex(m, {{0, 0}, MeshChannel::Shade, half}), half);
}

TEST(Material, ARenderersOwnMaterialIsACopyOfTheSharedOne) {
    Engine e;
    auto shared = std::make_shared<Material>(MaterialKind::Piece);
    shared->SetFloat(Material::kXRay, 0.71f);
    auto& a = e.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = e.CreateObject("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for material() gives this renderer its own copy, so the edit must reach neither b nor
    // the shared material. activeMaterial() then reads the copy if there is one, and the shared
    // material otherwise.
    a.material().SetFloat(Material::kHighlightVisibility, 1);
    EXPECT_EQ(a.activeMaterial().GetFloat(Material::kXRay), 0.71f);  // copied
    // The property was never set on the shared material, so 0 is what GetFloat falls back to.
    EXPECT_EQ(b.activeMaterial().GetFloat(Material::kHighlightVisibility), 0);
    EXPECT_EQ(shared->GetFloat(Material::kHighlightVisibility), 0);
    // A second copy here would lose edits made through the first call.
    EXPECT_EQ(&a.material(), &a.material());  // made once
    a.SetSharedMaterial(shared);              // back to the shared one
    // Setting the shared material dropped the copy along with its highlight of 1, so the next
    // material() call starts afresh from the shared values.
    EXPECT_EQ(a.activeMaterial().GetFloat(Material::kHighlightVisibility), 0);
    // Queues sort renderers; a booster region draws under the rest of its piece.
    a.material().SetRenderQueue(550);
    EXPECT_EQ(a.renderQueue(), 550);
    // b still uses the shared material, whose queue was not touched.
    EXPECT_EQ(b.renderQueue(), Material::kDefaultRenderQueue);
}

}  // namespace
}  // namespace engine
