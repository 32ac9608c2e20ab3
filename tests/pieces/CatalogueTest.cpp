/*
 * Checks the shop's piece tables and price tiers, and the name matching that rests on them. The
 * first tests walk the base and fun pages for row counts, order, unique codes and texts that do
 * not contain one another. The later ones feed hand-written template, button, placed and saved
 * names to the matching functions. The two halves depend on each other: matching goes by contained
 * text, so a lookup can settle on a single row just as long as no row's text lies inside
 * another's. No test hands state on to the next, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "pieces/Catalogue.h"
#include "pieces/ShopPrices.h"

namespace tumblewick {
namespace {

// Copies the names into owned strings, so that a whole page can be compared with a literal list in
// one check and a failure prints both lists.
std::vector<std::string> Names(std::span<const CatalogueEntry> page) {
    std::vector<std::string> names;
    for (const auto& e : page) names.emplace_back(e.name);
    return names;
}

// Names are matched by substring: an empty text matches every name, and a text inside another
// row's text sends the longer one's pieces to both rows.
void ExpectNoEmptyOrClashingTexts(const std::vector<std::string_view>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(texts[i].empty()) << "row " << i << " matches everything";
        // Both directions of a pair are tried, because containment works one way: "ab" lies in
        // "abc" but not the reverse. Two equal texts are therefore reported twice. An empty text
        // has already failed above and is skipped here, or it would fail again against every other
        // row.
        for (size_t j = 0; j < texts.size(); ++j)
            if (i != j && !texts[i].empty())
                EXPECT_FALSE(Contains(texts[j], texts[i]))
                    << "row " << i << " \"" << texts[i] << "\" also matches row " << j << " \""
                    << texts[j] << "\"";
    }
}

TEST(Catalogue, EveryRowHasItsOwnCodeAndName) {
    for (bool demo : {false, true}) {
        // Rows of both pages go into one list, so a clash between a base piece and a fun piece is
        // found too. The lists start afresh for each variant, since a row present in both the full
        // and the demo shop is no clash.
        std::vector<std::string_view> codes, names;
        for (const auto& page : {BasePage(demo), FunPage(demo)})
            for (const CatalogueEntry& e : page) {
                codes.push_back(e.code);
                names.push_back(e.name);
            }
        SCOPED_TRACE(demo ? "demo" : "full");
        ExpectNoEmptyOrClashingTexts(codes);
        ExpectNoEmptyOrClashingTexts(names);
    }
}

TEST(PriceTiers, EveryTierHasItsOwnMatchText) {
    std::vector<std::string_view> matches;
    for (const PriceTier& tier : PriceTiers()) matches.push_back(tier.match);
    ExpectNoEmptyOrClashingTexts(matches);
}

TEST(Catalogue, PagesHoldTheirEntriesInShopOrder) {
    // The sizes are asserted, not just expected: the indexed and front or back reads below would
    // run past the end of a shorter page.
    ASSERT_EQ(BasePage().size(), 34u);
    ASSERT_EQ(FunPage().size(), 3u);
    EXPECT_EQ(BasePage().front().code, "ID000");
    EXPECT_EQ(BasePage()[20].code, "ID021");  // ID020 is skipped
    EXPECT_EQ(BasePage()[20].name, "TubeSlide3x5");
    EXPECT_EQ(BasePage()[28].code, "ID100");
    EXPECT_EQ(BasePage().back().name, "Snail7x9");
    EXPECT_EQ(Names(FunPage()),
              (std::vector<std::string>{"Bumper2x2", "TubeWheelHolderSolo1x1", "PinTypeC1x1"}));
}

TEST(Catalogue, CodesAreUniqueFiveCharactersAndSkipTheUnlistedOnes) {
    // One set serves both pages, so a code used on each of them counts as a duplicate; the final
    // count of 37 is the 34 base rows plus the 3 fun rows.
    std::set<std::string_view> codes;
    for (const auto& page : {BasePage(), FunPage()}) {
        for (const auto& e : page) {
            EXPECT_EQ(e.code.size(), kCodeLength) << e.code;
            EXPECT_TRUE(codes.insert(e.code).second) << "twice: " << e.code;
            // The page is recognised by the address of its data, which relies on FunPage()
            // returning a view of the same storage at each call.
            const bool fun = page.data() == FunPage().data();
            // A base code is compared with its own first three characters if they are "ID" and a
            // digit, and with "bad" otherwise. "ID015" compares "ID0" with itself and passes;
            // "IDF00" on the base page would compare "IDF" with "bad" and fail, showing the wrong
            // prefix.
            EXPECT_EQ(
                e.code.substr(0, 3),
                fun ? std::string_view("IDF")
                : e.code.substr(0, 2) == "ID" && std::isdigit(static_cast<unsigned char>(e.code[2]))
                    ? e.code.substr(0, 3)
                    : std::string_view("bad"))
                << e.code;
        }
    }
    EXPECT_EQ(codes.size(), 37u);
    EXPECT_EQ(FindByCode("ID020"), nullptr);
    EXPECT_EQ(FindByCode("ID130"), nullptr);
    // Asserted because the next line dereferences the result, and a code that is not listed gives
    // null.
    ASSERT_NE(FindByCode("IDF01"), nullptr);
    EXPECT_EQ(FindByCode("IDF01")->name, "TubeWheelHolderSolo1x1");
}

TEST(Catalogue, DemoVariantHasNineBasePiecesInItsOwnOrderAndNoFunPage) {
    EXPECT_EQ(
        Names(BasePage(true)),
        (std::vector<std::string>{"TubeTeleporterExit1x1", "TubeTeleporterEntrance1x1",
                                  "TubeSlide4x2", "TubeCurveOpen5x5", "TubeSlide7x4", "TubeRamp5x2",
                                  "TubeCatcher4x4", "TubeLoop7x4", "TubeWheelHolder4x2"}));
    EXPECT_TRUE(FunPage(true).empty());
    // The full scene's name is the beginning of the demo scene's name, so the two have to be told
    // apart by what follows it.
    EXPECT_TRUE(IsDemoScene("Final Scene Demo"));
    EXPECT_FALSE(IsDemoScene("Final Scene"));
}

TEST(Catalogue, NamesAreBuiltFromCodeAndCatalogueName) {
    const CatalogueEntry& wheel = *FindByCode("ID015");
    EXPECT_EQ(TemplateName(wheel), "ID015_TubeWheelHolder4x2");
    EXPECT_EQ(ButtonName(wheel), "ID015_TubeWheelHolder4x2Spawner");
}

// One object name with the code and the stem expected from it; a name without "(Clone)" is its own
// stem.
struct NameCase {
    const char* name;
    const char* code;
    const char* beforeClone;
};

// Names the case in test names and failure messages.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedNames : public testing::TestWithParam<NameCase> {};

TEST_P(PlacedNames, CodeAndStemComeFromTheName) {
    EXPECT_EQ(TypeCode(GetParam().name), GetParam().code);
    EXPECT_EQ(NameBeforeClone(GetParam().name), GetParam().beforeClone);
}

// Covers a numbered copy, a copy without a number, a button name that has no "(Clone)" to cut at,
// and "ID0", which is shorter than a code and must come back whole from both functions.
INSTANTIATE_TEST_SUITE_P(Examples, PlacedNames,
                         testing::Values(NameCase{"ID015_TubeWheelHolder4x2(Clone)12", "ID015",
                                                  "ID015_TubeWheelHolder4x2"},
                                         NameCase{"IDF00_Bumper2x2(Clone)", "IDF00",
                                                  "IDF00_Bumper2x2"},
                                         NameCase{"ID015_TubeWheelHolder4x2Spawner", "ID015",
                                                  "ID015_TubeWheelHolder4x2Spawner"},
                                         NameCase{"ID0", "ID0", "ID0"}));

TEST(Catalogue, TemplateLookupMatchesByContainedName) {
    EXPECT_TRUE(TemplateMatchesCatalogueName("ID015_TubeWheelHolder4x2", "TubeWheelHolder4x2"));
    EXPECT_FALSE(
        TemplateMatchesCatalogueName("ID015_TubeWheelHolder4x2", "TubeWheelHolderSolo1x1"));
    // The placed name is longer than the template's, so its "(Clone)7" ending has to be left out
    // of the comparison.
    EXPECT_TRUE(
        TemplateMatchesPlacedPiece("ID015_TubeWheelHolder4x2", "ID015_TubeWheelHolder4x2(Clone)7"));
    EXPECT_FALSE(
        TemplateMatchesPlacedPiece("ID016_TubeSlide4x3", "ID015_TubeWheelHolder4x2(Clone)7"));
    EXPECT_TRUE(TemplateMatchesCode("ID015_TubeWheelHolder4x2", "ID015"));
    EXPECT_FALSE(TemplateMatchesCode("ID016_TubeSlide4x3", "ID015"));
}

TEST(Catalogue, ButtonsAreFoundForPlacedAndSavedPieces) {
    EXPECT_TRUE(ButtonMatchesPlacedPiece("ID015_TubeWheelHolder4x2Spawner",
                                         "ID015_TubeWheelHolder4x2(Clone)12"));
    EXPECT_FALSE(
        ButtonMatchesPlacedPiece("ID016_TubeSlide4x3Spawner", "ID015_TubeWheelHolder4x2(Clone)12"));
    EXPECT_TRUE(ButtonMatchesSavedPiece("ID015_TubeWheelHolder4x2Spawner",
                                        "ID015_TubeWheelHolder4x2(Clone)3"));
    // Only a known code with its own catalogue name and a running number is a saved piece: an
    // empty key would otherwise match every button and stack a piece of each on one spot.
    for (const char* name : {"_", "ID000_(Clone)", "ID099_TubeWheelHolder4x2(Clone)3",
                             "ID002_TubeWheelHolder4x2(Clone)3", "ID015_TubeWheelHolder4x2(Clone)",
                             "ID015_TubeWheelHolder4x2(Clone)3x",
                             "ID015_TubeWheelHolder4x2Extra(Clone)3", "ID015_TubeWheelHolder4x"}) {
        // Counts matches over the buttons of both pages, so each bad name gives one failure at
        // most. The names fail for different reasons: no code, an empty name, another row's name
        // behind the code (ID099, ID002), a missing running number, a letter after the number, and
        // a name too long or cut short.
        int anyMatch = 0;
        for (const auto& page : {BasePage(), FunPage()})
            for (const auto& e : page) anyMatch += ButtonMatchesSavedPiece(ButtonName(e), name);
        EXPECT_EQ(anyMatch, 0) << name;
    }
    EXPECT_FALSE(
        ButtonMatchesSavedPiece("ID028_TubeWave3x6Spawner", "ID015_TubeWheelHolder4x2(Clone)3"));
    // "_TubeSlide4x2" is contained in no other button than the starter slide's.
    int matches = 0;
    for (const auto& e : BasePage())
        matches += ButtonMatchesSavedPiece(ButtonName(e), "ID002_TubeSlide4x2(Clone)1") ? 1 : 0;
    EXPECT_EQ(matches, 1);
}

TEST(Catalogue, SpecialRoleCodesAreFoundInNames) {
    // The code is found with or without a "(Clone)" ending, and in fun codes as well as base
    // codes.
    EXPECT_TRUE(NameHasAnyCode("IDF01_TubeWheelHolderSolo1x1(Clone)2", kWheelMotorCodes));
    EXPECT_TRUE(NameHasAnyCode("ID028_TubeWave3x6", kWheelMotorCodes));
    EXPECT_FALSE(NameHasAnyCode("ID016_TubeSlide4x3(Clone)2", kWheelMotorCodes));
    EXPECT_TRUE(NameHasAnyCode("ID022_TubeRamp5x2(Clone)1", kSpeedBoosterCodes));
}

}  // namespace
}  // namespace tumblewick
