// How pieces look: templates carry display meshes, piece materials and the flip animation, the
// mesh library has a mesh per catalogue name, and a run of pieces shows the piece colours.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialDrawing.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Image.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

using engine::Material;
using engine::MeshChannel;

// The text is pasted between the brackets of the components array, so it must be a complete JSON
// object. The result is returned unchecked, which lets the rejection tests read its error.
engine::Result<engine::Template> ParseLook(const std::string& components) {
    return engine::ParseTemplate(R"({"name": "Look", "components": [)" + components + "]}",
                                 {"Look", "Look.json"}, engine::ComponentRegistry::Default());
}

// A unit square in Main above a strip 0.2 high in Shade. They share the edge from (0, 0) to (1,
// 0), so together they measure 1 by 1.2.
constexpr const char* kSquare =
    R"({"type": "MeshRenderer", "mesh": {"polygons": [
          {"channel": "Main", "points": [[0, 0], [1, 0], [1, 1], [0, 1]]},
          {"channel": "Shade", "points": [[0, -0.2], [1, -0.2], [1, 0], [0, 0]]}]},
        "material": {"kind": "Piece", "renderQueue": 510,
                     "properties": {"_ColorMain": [0.1, 0.2, 0.3, 0.5], "_XRay": 0.71,
                                    "_Tiling": {"vector": [1, 2, 3, 4]}}}})";

TEST(PieceLookFields, AMeshRendererTakesItsMeshAndMaterialFromATemplate) {
    PieceField field;
    auto tmpl = ParseLook(kSquare);
    ASSERT_TRUE(tmpl) << tmpl.error();
    engine::GameObject& a = engine::Instantiate(field.engine, *tmpl);
    engine::GameObject& b = engine::Instantiate(field.engine, *tmpl);
    auto* ra = a.GetComponent<engine::MeshRenderer>();
    auto* rb = b.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(ra && rb && ra->mesh() && ra->sharedMaterial());

    // Two quads meeting along one edge: one outline round both, and each keeps its channel.
    EXPECT_EQ(ra->mesh()->indices().size(), 12u);
    // If the shared edge were not recognised, each quad would bring its own outline and the count
    // would be 2.
    EXPECT_EQ(ra->mesh()->Silhouette().size(), 1u);
    // Vertices keep the order of the polygons in the template: the first belongs to the Main
    // square and the last to the Shade strip.
    EXPECT_EQ(ra->mesh()->vertices().front().channel, MeshChannel::Main);
    EXPECT_EQ(ra->mesh()->vertices().back().channel, MeshChannel::Shade);

    const Material& m = *ra->sharedMaterial();
    EXPECT_EQ(m.kind(), engine::MaterialKind::Piece);
    EXPECT_EQ(m.renderQueue(), 510);
    EXPECT_EQ(m.GetColor(Material::kColorMain), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_FLOAT_EQ(m.GetFloat(Material::kXRay), 0.71f);
    EXPECT_EQ(m.GetVector("_Tiling"), (engine::MaterialVector{1, 2, 3, 4}));

    // Copies share the template's mesh and material until one recolours itself.
    EXPECT_EQ(ra->mesh(), rb->mesh());
    // This compares identity, not content: equal but separate materials would fail here.
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    // Asking for material() has to give this renderer a material of its own before the colour is
    // written. Were the shared one changed instead, the other copy would turn white too.
    ra->material().SetColor(Material::kColorMain, engine::colors::kWhite);
    EXPECT_EQ(rb->activeMaterial().GetColor(Material::kColorMain),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

// A round trip: the fields are read from a live component as JSON, pasted into a new component
// description, parsed and instantiated again. What writing or parsing loses shows up as a
// difference between the two renderers.
TEST(PieceLookFields, MeshAndMaterialReadBackInTemplateForm) {
    PieceField field;
    auto tmpl = ParseLook(kSquare);
    ASSERT_TRUE(tmpl) << tmpl.error();
    engine::GameObject& o = engine::Instantiate(field.engine, *tmpl);
    const auto& registry = engine::ComponentRegistry::Default();
    const auto& renderer = *o.GetComponent<engine::MeshRenderer>();

    // Written back and read again, the mesh keeps its shape, channels and outline.
    const engine::OrderedJson written = registry.ReadField(renderer, "mesh", o);
    auto again =
        ParseLook(R"({"type": "MeshRenderer", "mesh": )" + written.dump() + R"(, "material": )" +
                  registry.ReadField(renderer, "material", o).dump() + "}");
    ASSERT_TRUE(again) << again.error();
    engine::GameObject& copy = engine::Instantiate(field.engine, *again);
    const auto& reread = *copy.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(reread.mesh()->indices().size(), renderer.mesh()->indices().size());
    EXPECT_EQ(reread.mesh()->Silhouette().size(), 1u);
    // Both heights span -0.2 to 1. They are compared exactly, so the written numbers must not be
    // rounded on the way out.
    EXPECT_EQ(reread.mesh()->Bounds().height, renderer.mesh()->Bounds().height);
    EXPECT_EQ(reread.sharedMaterial()->properties(), renderer.sharedMaterial()->properties());
    // The render queue is part of the material's JSON, so it has to survive the trip along with
    // the properties.
    EXPECT_EQ(reread.renderQueue(), 510);
}

// A component's JSON for ParseLook, and a piece of text that the resulting error must contain.
struct BadLook {
    const char* component;
    const char* message;
};

// Names the case in test names and failure messages.
void PrintTo(const BadLook& c, std::ostream* os) {
    *os << c.message;
}

class PieceLookRejects : public testing::TestWithParam<BadLook> {};

// The fault has to surface while the template is parsed; nothing is instantiated here.
TEST_P(PieceLookRejects, BadInputWithAMessageThatNamesIt) {
    PieceField field;
    auto tmpl = ParseLook(GetParam().component);
    ASSERT_FALSE(tmpl);
    EXPECT_NE(tmpl.error().find(GetParam().message), std::string::npos) << tmpl.error();
}

// For a wrong channel, material kind or controller the expected text is an accepted name, such as
// "Highlight" for "Glow", so the error must tell what would have been valid. In the self-crossing
// case the edge from (0, 0) to (1, 1) meets the edge from (1, 0) to (0, 1) at (0.5, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceLookRejects,
    testing::Values(
        BadLook{R"({"type": "MeshRenderer", "mesh": [[0, 0], [1, 0], [1, 1]]})", "\"polygons\""},
        BadLook{R"({"type": "MeshRenderer", "mesh": {"polygons": [
                  {"channel": "Glow", "points": [[0, 0], [1, 0], [1, 1]]}]}})",
                "\"Highlight\""},
        BadLook{R"({"type": "MeshRenderer", "mesh": {"polygons": [
                  {"points": [[0, 0], [1, 0]]}]}})",
                "at least 3 points"},
        BadLook{R"({"type": "MeshRenderer", "mesh": {"polygons": [
                  {"points": [[0, 0], [1, 1], [1, 0], [0, 1]]}]}})",
                "crosses itself"},
        BadLook{R"({"type": "MeshRenderer", "material": {"kind": "Shiny"}})", "\"Piece\""},
        BadLook{R"({"type": "MeshRenderer", "material": {"kind": "Piece",
                  "properties": {"_ColorMain": "red"}}})",
                "_ColorMain"},
        BadLook{R"({"type": "MeshRenderer", "material": {"kind": "Piece", "queue": 3}})",
                "unknown material entry \"queue\""},
        BadLook{R"({"type": "Animator", "controller": "Spin"})", "\"Flip\""}));

// Mirroring is an x scale of -1, and the flip animation drives that same value. An animator that
// wrote its resting scale on each frame would turn a mirrored piece back to 1.
TEST(PieceLookFields, AFlipAnimatorRestsSoAMirroredCopyStaysMirrored) {
    PieceField field;
    auto tmpl = ParseLook(R"({"type": "Animator", "controller": "Flip"})");
    ASSERT_TRUE(tmpl) << tmpl.error();
    engine::GameObject& o = engine::Instantiate(field.engine, *tmpl);
    o.SetLocalScale({-1, 1, 1});
    field.Run(0.5f);
    auto* animator = o.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "PositiveX");
    EXPECT_FLOAT_EQ(o.localScale().x, -1);

    // Flipping still turns it over.
    o.SetLocalScale({1, 1, 1});
    animator->SetBool("LeftRightFlip", true);
    // The run must be long enough for the flip to finish, since both the final state and the final
    // scale are checked. The scale gets a small tolerance because it is reached by animation
    // rather than set directly.
    field.Run(1.0f);
    EXPECT_EQ(animator->currentStateName(), "NegativeX");
    EXPECT_NEAR(o.localScale().x, -1, 1e-3f);
}

// The parameter is a catalogue code, and each test places that one piece in a fresh field.
class PieceLook : public testing::TestWithParam<std::string> {};

TEST_P(PieceLook, TheFirstRendererIsThePieceMeshWithThePieceMaterial) {
    PieceField field;
    engine::GameObject& piece = field.Place(GetParam(), {0, 0});
    std::vector<engine::Renderer*> renderers;
    piece.GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty()) << piece.name();
    // The cast gives null when the first renderer is of another kind, such as a sprite. Code that
    // takes a piece's first renderer to recolour or measure it would then get the wrong one.
    auto* first = dynamic_cast<engine::MeshRenderer*>(renderers.front());
    ASSERT_NE(first, nullptr) << piece.name() << ": the first renderer shows no mesh";
    ASSERT_TRUE(first->mesh() && first->sharedMaterial()) << piece.name();

    const Material& m = *first->sharedMaterial();
    EXPECT_EQ(m.kind(), engine::MaterialKind::Piece);
    for (auto property :
         {Material::kColorMain, Material::kColorHighlight, Material::kColorShade,
          Material::kHighlightVisibility, Material::kSelectionHighlightColor,
          Material::kSelectionHighlightWidth, Material::kSelectionHighlightGlowIntensity,
          Material::kMarchingAntsColor, Material::kXRay})
        EXPECT_TRUE(m.HasProperty(property)) << piece.name() << " lacks " << property;
    // Having the property isn't enough: a newly placed piece must also start with its highlight
    // invisible.
    EXPECT_FLOAT_EQ(m.GetFloat(Material::kHighlightVisibility, 1), 0) << piece.name();

    // Every piece is drawn lit and shaded, so all of them read as solid parts of one set.
    bool seen[3] = {};
    // The channel's numeric value is the array index, so channel values must stay within 0 to 2.
    // Adding a channel to the enum means enlarging seen as well.
    for (const auto& v : first->mesh()->vertices()) seen[static_cast<int>(v.channel)] = true;
    EXPECT_TRUE(seen[1] && seen[2]) << piece.name();
    const engine::Rect bounds = first->mesh()->Bounds();
    // The product is zero as soon as either side is, so a mesh flattened to a line fails as well
    // as an empty one.
    EXPECT_GT(bounds.width * bounds.height, 0) << piece.name();
    EXPECT_FALSE(first->mesh()->Silhouette().empty()) << piece.name();

    auto* animator = piece.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << piece.name() << " has no flip animation";
    ASSERT_NE(animator->controller(), nullptr);
    // Both ends of the flip are looked up by name, the same names that the animator test expects
    // as current states.
    EXPECT_NE(animator->controller()->FindState("PositiveX"), nullptr);
    EXPECT_NE(animator->controller()->FindState("NegativeX"), nullptr);

    // Only renderers on objects with "SpeedBooster" in their name are held to this queue; a piece
    // without such an object passes the loop untouched.
    for (engine::Renderer* r : renderers)
        if (r->gameObject().name().find("SpeedBooster") != std::string::npos) {
            EXPECT_EQ(r->renderQueue(), 510) << piece.name();
        }
}

// Gathers the codes of both catalogue pages, base page first, as strings of their own.
std::vector<std::string> AllCodes() {
    std::vector<std::string> codes;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()})
        for (const auto& e : page) codes.emplace_back(e.code);
    return codes;
}

// With no name generator given, the tests are numbered by position in the list, so inserting a
// piece into the catalogue shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Catalogue, PieceLook, testing::ValuesIn(AllCodes()));

TEST(MeshLibrary, HoldsAMeshPerCatalogueNameAndTheWheel) {
    PieceField field;
    auto library = field.resources.Load("Meshes/QuorlMeshes");
    ASSERT_TRUE(library) << library.error();
    engine::GameObject& root = engine::Instantiate(field.engine, **library);
    std::vector<std::string> names;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()})
        for (const auto& e : page) names.emplace_back(e.name);
    names.emplace_back("Wheel2x2");
    // The lookups below only find missing meshes. The equal count also catches extra children that
    // no name in the list accounts for.
    EXPECT_EQ(root.children().size(), names.size());
    for (const std::string& name : names) {
        engine::GameObject* child = root.FindChild(name);
        ASSERT_NE(child, nullptr) << "no mesh for " << name;
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh()) << name;
        EXPECT_FALSE(renderer->mesh()->vertices().empty()) << name;
    }
}

// The library and the piece templates are loaded separately, so the meshes are compared by vertex
// count and width rather than by address. Three codes serve as samples.
TEST(MeshLibrary, AMeshIsThePieceTemplatesOwn) {
    PieceField field;
    auto library = field.resources.Load("Meshes/QuorlMeshes");
    ASSERT_TRUE(library) << library.error();
    engine::GameObject& root = engine::Instantiate(field.engine, **library);
    for (const char* code : {"ID002", "ID011", "ID026"}) {
        engine::GameObject& piece = field.Place(code, {0, 0});
        const auto* entry = tumblewick::FindByCode(code);
        ASSERT_NE(entry, nullptr);
        const auto* shown = piece.GetComponent<engine::MeshRenderer>()->mesh().get();
        const auto* kept =
            root.FindChild(std::string(entry->name))->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(kept->mesh()->vertices().size(), shown->vertices().size()) << code;
        EXPECT_EQ(kept->mesh()->Bounds().width, shown->Bounds().width) << code;
    }
}

// Counts pixels near a colour (within tolerance per channel, 0-255).
int CountNear(const engine::Image& image, engine::Color colour, int tolerance = 40) {
    // Channels go from 0-1 to 0-255 with the fraction cut off: 0.36 becomes 91.8 and then 91, so a
    // tolerance of 8 accepts 83 to 99.
    const int want[3] = {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                         static_cast<int>(colour.b * 255)};
    int count = 0;
    // A pixel takes four bytes and the fourth, alpha, is ignored. The condition on i + 3 also ends
    // the loop cleanly on an empty image, where subtracting from the unsigned size would wrap
    // around.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        bool near = true;
        // All three channels must be within tolerance. The wanted values are int, so a pixel
        // darker than wanted gives a negative difference instead of wrapping.
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(image.pixels[i + c] - want[c]) <= tolerance;
        count += near ? 1 : 0;
    }
    return count;
}

TEST(PieceLook, AChainOfPiecesShowsThePieceColoursOnScreen) {
    PieceField field;
    engine::GameObject& first = field.Place("ID000", {-5, 4});
    engine::GameObject* last = &first;
    // Each piece is joined to the one before it, so last has to move on every time; otherwise all
    // of them would hang on the first piece.
    for (const char* code : {"ID002", "ID005", "ID015", "ID026", "ID001"})
        last = &field.Chain(code, *last);
    engine::GameObject& cameraObject = field.engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, -3, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The size is half the height of the view, so the square picture covers 18 by 18 units around
    // (0, -3): x from -9 to 9 and y from -12 to 6, at about 36 pixels per unit. The chain starts
    // at (-5, 4), near the upper left.
    camera.orthographicSize = 9;
    camera.SetTargetSize({640, 640});
    field.Run(0.1f);
    const engine::Image picture = camera.Render();
    ASSERT_FALSE(picture.Empty());
    // Setting the variable to a path saves the picture for a look by eye; the checks below run
    // either way.
    if (const char* out = std::getenv("TUMBLEWICK_LOOK_PNG")) engine::SavePng(picture, out);

    const Material& m = *first.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // The picture has 409600 pixels, so 500 is only about 0.1 percent: enough to show that the
    // colour is present, without fixing how much of it there is.
    EXPECT_GT(CountNear(picture, m.GetColor(Material::kColorHighlight)), 500);
    EXPECT_GT(CountNear(picture, m.GetColor(Material::kColorShade)), 500);
    // The body is see-through: tinted towards the main colour over the background.
    const engine::Color bg = camera.backgroundColor;
    const float xray = m.GetFloat(Material::kXRay);
    const engine::Color main = m.GetColor(Material::kColorMain);
    // The x-ray value is the share of background that shows through. At 0.71, for instance, a is
    // 0.29 and the expected colour is 29 percent main and 71 percent background.
    const float a = 1 - xray;
    EXPECT_GT(CountNear(picture,
                        {main.r * a + bg.r * (1 - a), main.g * a + bg.g * (1 - a),
                         main.b * a + bg.b * (1 - a), 1},
                        12),
              500);
}

// Painted as the shop paints new pieces (main and shade one colour, a dark rim), a run still
// reads as tubes: a lit rim, an inner wall in shade darker than the body, and a soft shadow
// cast down and right onto the field behind.
TEST(PieceLook, PaintedPiecesShowRimShadedInnerWallAndADropShadow) {
    PieceField field;
    engine::GameObject& first = field.Place("ID002", {0, 0});
    engine::GameObject& cameraObject = field.engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The view is 5 units high on 640 pixels, so one unit covers 128 pixels and thin parts such as
    // the rim become wide enough to count.
    camera.orthographicSize = 2.5f;
    camera.SetTargetSize({640, 640});
    const engine::Color green{0.36f, 0.68f, 0.36f, 1};
    const engine::Color rim{0.16f, 0.2f, 0.23f, 1};
    // material() is used rather than sharedMaterial(), so the paint stays on this piece and
    // doesn't reach the template's material.
    Material& m = first.GetComponent<engine::MeshRenderer>()->material();
    m.SetColor(Material::kColorMain, green);
    m.SetColor(Material::kColorHighlight, rim);
    // Shade gets the same green as the main colour, so the darker greens counted below can't come
    // from the shade colour itself; the drawing has to produce them.
    m.SetColor(Material::kColorShade, green);
    field.Run(0.1f);
    const engine::Image picture = camera.Render();
    ASSERT_FALSE(picture.Empty());
    if (const char* out = std::getenv("TUMBLEWICK_TUBE_PNG")) engine::SavePng(picture, out);

    auto scaled = [](engine::Color c, float by) {
        return engine::Color{c.r * by, c.g * by, c.b * by, 1};
    };
    EXPECT_GT(CountNear(picture, rim, 12), 300) << "the rim";
    // In the green channel the deep shade is about 107, the half shade about 142 and the plain
    // paint about 173. With a tolerance of 8 these ranges don't overlap, so no pixel is counted
    // for two of them.
    EXPECT_GT(CountNear(picture, scaled(green, 0.62f), 8), 300) << "the inner wall's deep shade";
    EXPECT_GT(CountNear(picture, scaled(green, 0.82f), 8), 300) << "the inner wall's half shade";
    const engine::Color bg = camera.backgroundColor;
    const engine::Color shadow = engine::piece_look::kShadowColor;
    // The shadow is blended over the background by its own alpha. The tolerance of 4 is tight
    // because a soft shadow can lie close to the background colour, and a wider one might count
    // bare background as shadow.
    const float a = shadow.a;
    EXPECT_GT(CountNear(picture,
                        {shadow.r * a + bg.r * (1 - a), shadow.g * a + bg.g * (1 - a),
                         shadow.b * a + bg.b * (1 - a), 1},
                        4),
              200)
        << "the shadow on the background";
}

}  // namespace
}  // namespace piecetest
