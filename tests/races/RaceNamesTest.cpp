// The race names: the names files, what the field is called when names run short or repeat,
// and the number of racers as typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "races/RaceNames.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using Names = std::vector<std::string>;
using tumblewick::FieldNames;

// A byte order mark and carriage returns are stripped, and a final line break adds no name. Blank
// lines and surrounding spaces are kept, so "Ann\n\nBo\n" gives three names, the middle one empty.
TEST(RaceNames, ANamesFileGivesOneNameALine) {
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"Ann\nBo\n", {"Ann", "Bo"}},
        {"Ann\nBo", {"Ann", "Bo"}},
        {"\xEF\xBB\xBFZoe\r\nJo\r\n", {"Zoe", "Jo"}},
        {"Ann\n\nBo\n", {"Ann", "", "Bo"}},
        {"  Ann \n", {"  Ann "}},
        {"", {}},
        {"Åsa\nJosé\n", {"Åsa", "José"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tumblewick::ParseRaceNames(c.text), c.names);
    }
}

// Looser than the names file: spaces around a name are trimmed and empty entries dropped, so
// "Ann,\nBo,," gives just two names.
TEST(RaceNames, PastedNamesMayBeOneALineOrSeparatedByCommas) {
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"Ann, Bo ,Cy", {"Ann", "Bo", "Cy"}},
        {"Ann\r\nBo\n\nCy\n", {"Ann", "Bo", "Cy"}},
        {"Ann,\nBo,,", {"Ann", "Bo"}},
        {" , \n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tumblewick::ParsePastedNames(c.text), c.names);
    }
}

TEST(RaceNames, WithoutNamesTheFieldIsPlayerOneToPlayerN) {
    EXPECT_EQ(FieldNames({}, 2), (Names{"Player 1", "Player 2"}));
    const Names hundred = FieldNames({}, 100);
    ASSERT_EQ(hundred.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(hundred[i], "Player " + std::to_string(i + 1));
}

TEST(RaceNames, AShortListIsFilledByPlaceAndRepeatsAreNumbered) {
    EXPECT_EQ(FieldNames({"Ann", "Bo", "Ann"}, 5),
              (Names{"Ann", "Bo", "Ann (2)", "Player 4", "Player 5"}));
    // The third entry "Jo (2)" is already taken by the renamed second Jo, so it becomes "Jo (2)
    // (2)". The last Jo finds "Jo (2)" taken as well and moves on to "Jo (3)".
    EXPECT_EQ(FieldNames({"Jo", "Jo", "Jo (2)", "Jo"}, 4),
              (Names{"Jo", "Jo (2)", "Jo (2) (2)", "Jo (3)"}));
    EXPECT_EQ(FieldNames({"Player 2", "x"}, 2), (Names{"Player 2", "x"}));
    // An empty name counts as a name: its repeat is numbered like any other, and only the third
    // place, beyond the list, is filled with a player number.
    EXPECT_EQ(FieldNames({"", ""}, 3), (Names{"", " (2)", "Player 3"}));
}

// Surrounding spaces and a plus sign are accepted; trailing letters, fractions and numbers too
// large for an int give 0. The range of 2 to 100 is not applied here, as -3 and 7 come through
// unchanged.
TEST(RaceNames, OnlyAWholeNumberCountsAsTheNumberOfRacers) {
    const struct {
        const char* text;
        int count;
    } cases[] = {{"2", 2},     {" 100 ", 100}, {"+7", 7},  {"-3", -3},        {"abc", 0},
                 {"12abc", 0}, {"", 0},        {"1.5", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tumblewick::ParseRacerCount(c.text), c.count);
    }
}

TEST(RaceNames, ThePlayersListWinsOverTheGamesAndIsStoredWhole) {
    platform_test::TempFolder folder;
    // The stream that fills this file sits in a block of its own, so it is closed and its text
    // written out before the file is read.
    const auto gameFile = folder.path() / "game-names.txt";
    { std::ofstream(gameFile) << "Game One\nGame Two\n"; }
    engine::DataFolder data(folder.path() / "data");
    EXPECT_EQ(tumblewick::LoadRaceNames(gameFile, &data), (Names{"Game One", "Game Two"}));
    // With neither file present the result is an empty list, which FieldNames turns into numbered
    // players.
    EXPECT_EQ(tumblewick::LoadRaceNames(folder.path() / "missing.txt", &data), Names{});

    ASSERT_TRUE(tumblewick::StoreRaceNames(data, {"Mine", "Also mine"}));
    EXPECT_EQ(data.ReadText("Resources/names.txt"), "Mine\nAlso mine\n");
    EXPECT_FALSE(data.Exists("Resources/names.txt.tmp"));
    // The game's file is still there, so this shows that the stored list replaces it and is not
    // added to it.
    EXPECT_EQ(tumblewick::LoadRaceNames(gameFile, &data), (Names{"Mine", "Also mine"}));
}

}  // namespace
