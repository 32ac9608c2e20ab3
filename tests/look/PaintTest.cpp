/*
 * Exercises the colour tools of the running game: painting placed pieces, picking the colour of
 * new ones and stepping the paint scope. A paint call takes its scope from the palette's
 * application switch, its target from the selected slide and its paint from the swatch object, so
 * the tests set these up before calling SetPieceColor. Results are read back from the piece's
 * material and, in the scope tests, from its registry record too, because both have to agree after
 * painting.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "look/PieceColorSelectScript.h"
#include "pieces/SlideScript.h"
#include "tests/look/ColourScene.h"

namespace {

using colours_test::ColourSceneTest;
using engine::Color;

// Differs from kStart in red, green and blue, so a painted piece cannot be mistaken for an
// untouched one.
constexpr Color kRed{0.8f, 0.1f, 0.1f, 1};
constexpr Color kStart{0.2f, 0.2f, 0.2f, 1};

class PaintTest : public ColourSceneTest {
protected:
    void SetUp() override { Start(); }

    // A placed piece as the spawner makes one: tagged, with a piece material and a registry
    // record.
    engine::GameObject& Piece(const std::string& name) {
        // The name does double duty: the registry record is found by it, and pieces whose names
        // differ only in the number after "(Clone)" count as one type in these tests.
        engine::GameObject& piece = engine.CreateObject(name);
        piece.SetTag("slideTag");
        auto& renderer = piece.AddComponent<engine::MeshRenderer>();
        engine::Material& look = renderer.material();
        look.SetKind(engine::MaterialKind::Piece);
        // All three colours start as kStart, the same value given to the record below, so material
        // and record agree before any paint is applied.
        for (auto property : {"_ColorMain", "_ColorHighlight", "_ColorShade"})
            look.SetColor(property, kStart);
        piece.AddComponent<tumblewick::SlideScript>();
        game->AddPiece(name, {}, {1, 1, 1}, 1, 1, 1, false, kStart, kStart, kStart);
        return piece;
    }

    // Paint comes from the image's colour, except that a swatch named "Rainbow" ignores it and
    // draws from the palette.
    engine::GameObject& Swatch(const std::string& name, Color color) {
        engine::GameObject& swatch = engine.CreateObject(name);
        swatch.AddComponent<engine::UiImage>().color = color;
        return swatch;
    }

    // Selection is held as the piece's SlideScript, so the piece must carry one, as those from
    // Piece() do.
    void Select(engine::GameObject& piece) {
        game->selectedSlide = piece.GetComponent<tumblewick::SlideScript>();
    }

    static Color Main(const engine::GameObject& piece) {
        return piece.GetComponent<engine::MeshRenderer>()->activeMaterial().GetColor("_ColorMain");
    }

    // Finds the record by object name and returns the registry's own entry, so a test sees the
    // values painting has left there. A missing record throws, which fails the test with the
    // piece's name.
    const tumblewick::PieceData& Record(const engine::GameObject& piece) {
        for (const auto& record : game->registry.pieceData)
            if (record.Name == piece.name()) return record;
        throw std::runtime_error("no record of " + piece.name());
    }
};

// One scope and which pieces it should paint, seen from the selected piece: itself, another of its
// type, and one of a different type.
struct ScopeCase {
    const char* scope;
    bool thisPiece, sameType, otherType;
};

// Names the case in test names and failure messages.
void PrintTo(const ScopeCase& c, std::ostream* os) {
    *os << c.scope;
}

class PaintScope : public PaintTest, public testing::WithParamInterface<ScopeCase> {};

TEST_P(PaintScope, PaintsThePiecesOfItsScope) {
    const ScopeCase& c = GetParam();
    engine::GameObject& wheel = Piece("ID015_TubeWheelHolder4x2(Clone)1");
    engine::GameObject& twin = Piece("ID015_TubeWheelHolder4x2(Clone)2");
    engine::GameObject& other = Piece("ID008_TubeSimple1x4(Clone)3");
    // Only this piece is selected, so the twin and the other piece can change colour through the
    // scope alone.
    Select(wheel);
    game->palette.settingApplicationSwitch = c.scope;

    game->SetPieceColor(Swatch("Swatch", kRed));

    EXPECT_EQ(Main(wheel), c.thisPiece ? kRed : kStart);
    EXPECT_EQ(Main(twin), c.sameType ? kRed : kStart);
    EXPECT_EQ(Main(other), c.otherType ? kRed : kStart);
    // The record keeps what the material shows, with the highlight darkened from the
    // background reference colour.
    engine::Hsv dark = engine::RgbToHsv(game->GetBGColor());
    // Only the brightness is scaled, while hue and saturation stay. A background with a value of
    // 0.5 gives a highlight of 0.2, whatever colour the swatch has.
    dark.v *= 0.4f;
    const Color highlight = engine::HsvToRgb(dark);
    const auto& record = Record(wheel);
    EXPECT_EQ(record.MainColor, kRed);
    EXPECT_EQ(record.ShadeColor, kRed);
    EXPECT_EQ(record.HighlightColor, highlight);
    // A piece outside the scope must keep its old record as well as its old material.
    EXPECT_EQ(Record(other).MainColor, c.otherType ? kRed : kStart);
    auto& look = wheel.GetComponent<engine::MeshRenderer>()->activeMaterial();
    EXPECT_EQ(look.GetColor("_ColorHighlight"), highlight);
    EXPECT_EQ(look.GetColor("_ColorShade"), kRed);
}

// The scope string doubles as the test name, which works because it holds letters only, as
// GoogleTest requires names without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Scopes, PaintScope,
                         testing::Values(ScopeCase{"ApplyThisPieceButton", true, false, false},
                                         ScopeCase{"ApplyThisTypeButton", true, true, false},
                                         ScopeCase{"ApplyAllPieceButton", true, true, true}),
                         [](const auto& info) { return std::string(info.param.scope); });

// Select is not called here, so the two narrower scopes have no piece to start from and paint
// nothing, while the widest one reaches both pieces without a selection.
TEST_F(PaintTest, AllPiecesNeedsNoSelectionButOnePieceAndATypeDo) {
    engine::GameObject& a = Piece("ID015_TubeWheelHolder4x2(Clone)1");
    engine::GameObject& b = Piece("ID008_TubeSimple1x4(Clone)2");
    for (const char* scope : {"ApplyThisPieceButton", "ApplyThisTypeButton"}) {
        game->palette.settingApplicationSwitch = scope;
        game->SetPieceColor(Swatch("Swatch", kRed));
        EXPECT_EQ(Main(a), kStart) << scope;
    }
    game->palette.settingApplicationSwitch = "ApplyAllPieceButton";
    game->SetPieceColor(Swatch("Swatch", kRed));
    EXPECT_EQ(Main(a), kRed);
    EXPECT_EQ(Main(b), kRed);
}

TEST_F(PaintTest, NothingIsPaintedWhileThePiecePickerIsOpen) {
    engine::GameObject& a = Piece("ID015_TubeWheelHolder4x2(Clone)1");
    // With a piece selected each scope could paint it, which leaves the open picker as the only
    // reason for the colour staying put.
    Select(a);
    ASSERT_TRUE(game->fcp) << "the scene's piece picker";
    game->fcp->SetActive(true);
    for (const char* scope :
         {"ApplyThisPieceButton", "ApplyThisTypeButton", "ApplyAllPieceButton"}) {
        game->palette.settingApplicationSwitch = scope;
        game->SetPieceColor(Swatch("Swatch", kRed));
        EXPECT_EQ(Main(a), kStart) << scope;
    }
}

// All 24 pieces share one type, so the type scope covers the same set as the scope for all pieces
// and the two results can be compared. With three equally likely colours, the chance of 24 draws
// all matching would be 3 in 3^24, about one in 94 billion.
TEST_F(PaintTest, RainbowGivesEachPieceAPaletteColourButATypeOneColour) {
    std::vector<engine::GameObject*> pieces;
    for (int n = 1; n <= 24; ++n)
        pieces.push_back(&Piece("ID015_TubeWheelHolder4x2(Clone)" + std::to_string(n)));
    // Hex text brings both sides to eight bits per channel and gives the sets a key they can
    // order.
    const std::set<std::string> palette = {engine::ToHexColor(game->col1),
                                           engine::ToHexColor(game->col2),
                                           engine::ToHexColor(game->col3)};
    auto colours = [&] {
        std::set<std::string> seen;
        for (auto* piece : pieces) seen.insert(engine::ToHexColor(Main(*piece)));
        return seen;
    };

    game->palette.settingApplicationSwitch = "ApplyAllPieceButton";
    game->SetPieceColor(Swatch("Rainbow", kRed));
    std::set<std::string> mixed = colours();
    EXPECT_GT(mixed.size(), 1u) << "24 independent draws all alike";
    for (const auto& hex : mixed) EXPECT_TRUE(palette.count(hex)) << hex;

    // The pieces still wear the mixed colours from the first pass, so finding a single colour
    // afterwards shows that the type scope repainted every one of them.
    Select(*pieces[0]);
    game->palette.settingApplicationSwitch = "ApplyThisTypeButton";
    game->SetPieceColor(Swatch("Rainbow", kRed));
    std::set<std::string> one = colours();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(palette.count(*one.begin()));
}

// Channels are rounded to whole steps of 1/255. 0.5 * 255 is 127.5, a tie that goes to the even
// 128; 0.25 gives 63.75 and becomes 64; 0.75 gives 191.25 and becomes 191. A slot name that
// matches nothing, such as "Col7", falls back to the first colour.
TEST_F(PaintTest, NewPiecesTakeTheirPaletteSlotAtEightBitsWithHalvesToEven) {
    game->col1 = {0.5f, 0.5f, 0.5f, 1};
    game->col2 = {0.25f, 0.75f, 1, 1};
    struct Case {
        const char* slot;
        Color expected;
    };
    const Case cases[] = {
        {"Col1", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"Col2", {64 / 255.0f, 191 / 255.0f, 1, 1}},
        {"", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"Col7", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        game->palette.newColor = c.slot;
        EXPECT_EQ(game->GetMainColor(), c.expected) << c.slot;
        EXPECT_EQ(game->GetShadeColor(), c.expected) << c.slot;
        EXPECT_EQ(game->NewColor(), c.expected) << c.slot;
    }
}

// Packed values read alpha, blue, green, red from the high byte down: "#4b768a" has red 4B, green
// 76 and blue 8A, giving FF 8A 76 4B. The first colour has equal red and blue, so only the second
// one shows the byte order. Text that does not parse leaves black.
TEST_F(PaintTest, PaletteStringsParseAndPackRedInTheLowestByte) {
    game->SetPieceColors({"#5BAE5B", "#4b768a", "not a colour"});
    EXPECT_EQ(game->GetCol1(), 0xFF5BAE5Bu);
    EXPECT_EQ(game->GetCol2(), 0xFF8A764Bu);
    EXPECT_EQ(game->col3.r + game->col3.g + game->col3.b, 0);
}

// The controller and the panel's selector each keep a scope of their own. Both get the same press
// on every step and must stay level.
TEST_F(PaintTest, BothScopeArrowsStepTheSameRing) {
    ASSERT_TRUE(game->selection.rightTopColorSubPanel);
    auto* selector = game->selection.rightTopColorSubPanel
                         ->GetComponentInChildren<tumblewick::PieceColorSelectScript>(true);
    ASSERT_NE(selector, nullptr) << "the colour sub-panel's scope selector";
    struct Step {
        const char* press;
        const char* scope;
        const char* label;
    };
    // Starting from "This piece", three presses to the right go once round the ring and three to
    // the left come back, so each of the six moves is covered, wrap-around included.
    const Step steps[] = {
        {"right", "ApplyThisTypeButton", "This type"},
        {"right", "ApplyAllPieceButton", "All pieces"},
        {"right", "ApplyThisPieceButton", "This piece"},
        {"left", "ApplyAllPieceButton", "All pieces"},
        {"left", "ApplyThisTypeButton", "This type"},
        {"left", "ApplyThisPieceButton", "This piece"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.press) + " to " + step.scope);
        game->SetApplicationSwitch(step.press);
        selector->PieceColorApplySelector(step.press);
        EXPECT_EQ(game->palette.settingApplicationSwitch, step.scope);
        EXPECT_EQ(selector->settingApplicationSwitch, step.scope);
        ASSERT_TRUE(selector->textMesh);
        EXPECT_EQ(selector->textMesh->text, step.label);
        // Exactly one of the three graphics may be active, the one that belongs to the label.
        EXPECT_EQ(selector->thisGraphic->activeSelf(), std::string(step.label) == "This piece");
        EXPECT_EQ(selector->typeGraphic->activeSelf(), std::string(step.label) == "This type");
        EXPECT_EQ(selector->allGraphic->activeSelf(), std::string(step.label) == "All pieces");
    }
    // An unrecognised scope steps as if it were "ApplyAllPieceButton": left leads to the type
    // scope and right wraps round to the single piece.
    EXPECT_EQ(tumblewick::NextPaintScope("something else", "left"), "ApplyThisTypeButton");
    EXPECT_EQ(tumblewick::NextPaintScope("something else", "right"), "ApplyThisPieceButton");
}

}  // namespace
