/*
 * Checks the conversion between a saved game and its text form, in both directions. Many cases
 * build a small game with FourEntryShop, write it with WriteSaveText, and then either compare the
 * records that Split cuts out or hand the text to ReadSaveText with a shop size and a fixed clock.
 * Other cases feed hand-made text, for the older piece layout, for faults and for absent keys. A
 * reading's outcome comes first: the game it carries is compared only once the outcome is Read,
 * and problem explains a refusal.
 */
#include "persistence/SaveText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tumblewick::ButtonUpgrades;
using tumblewick::PieceData;
using tumblewick::SaveGame;
using tumblewick::SaveTextReading;
using Outcome = SaveTextReading::Outcome;

constexpr int64_t kNow = 1766448000;  // a fixed moment, well inside 32 bits

// Four entries at least: the records after the global one up to the fifth are always read as
// upgrade records, as with the game's own catalogue.
SaveGame FourEntryShop() {
    SaveGame game;
    game.misc.EpocTime = kNow;
    game.misc.TotalPts = 1234.5;
    game.misc.LastVersion = "1.7";
    game.misc.Theme = "default";
    // The prices cover three spellings in the text: 100 becomes 100.0, 2.5e6 becomes 2500000.0 and
    // 1e300 becomes 1e+300. The codes skip ID001, so an entry's index and the number in its code
    // differ.
    game.upgrades = {{"ID000", 1, 100}, {"ID002", 3, 2.5e6}, {"ID003", 1, 10}, {"ID004", 2, 1e300}};
    return game;
}

// Sets only the name, position and colours; the other fields keep PieceData's defaults until a
// case changes them. The main colour's 0.25, 0.5 and 0.75 need no rounding at two decimals, and
// its alpha is 1 because a piece record carries no alpha and reads back opaque.
PieceData Piece(std::string name, engine::Vec3 position) {
    PieceData piece;
    piece.Name = std::move(name);
    piece.Position = position;
    piece.MainColor = {0.25f, 0.5f, 0.75f, 1};
    piece.HighlightColor = {1, 1, 1, 1};
    piece.ShadeColor = {0, 0, 0, 1};
    return piece;
}

// Keeps empty parts, so the separators at both ends of a save show up as an empty first and last
// part: "-=-a-=-" gives "", "a" and "".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    // The search runs inside the condition, and from then moves past the three characters of the
    // separator.
    for (size_t at; (at = text.find("-=-", from)) != std::string::npos; from = at + 3)
        parts.push_back(text.substr(from, at - from));
    // What follows the last separator is added even when it is empty, so the result has at least
    // one part.
    parts.push_back(text.substr(from));
    return parts;
}

TEST(SaveText, AGameWithoutPiecesIsTheGlobalRecordAndOneUpgradeRecordPerShopEntry) {
    const SaveGame game = FourEntryShop();
    const std::string text = tumblewick::WriteSaveText(game);
    const auto parts = Split(text);
    ASSERT_EQ(parts.size(), 7u);  // "", misc, four upgrade records, ""
    EXPECT_EQ(parts[0], "");
    // The 12 characters are the brace, the quoted key and the colon. The order of the other keys
    // has its own case below.
    EXPECT_EQ(parts[1].substr(0, 12), R"({"EpocTime":)");
    EXPECT_EQ(parts[2], R"({"Name":"ID000","Upgrades":1,"UpgradePrice":100.0})");
    EXPECT_EQ(parts[3], R"({"Name":"ID002","Upgrades":3,"UpgradePrice":2500000.0})");
    // Upgrade record i sits at parts[i + 2], after the empty part and the global record, so this
    // is entry 3.
    EXPECT_EQ(parts[5], R"({"Name":"ID004","Upgrades":2,"UpgradePrice":1e+300})");
    EXPECT_EQ(parts[6], "");

    // The 4 tells the reader how many shop entries to expect, matching the records written.
    const SaveTextReading read = tumblewick::ReadSaveText(text, 4, kNow);
    ASSERT_EQ(read.outcome, Outcome::Read) << read.problem;
    EXPECT_TRUE(read.game.pieces.empty());
    EXPECT_EQ(read.game.misc.TotalPts, 1234.5);
    ASSERT_EQ(read.game.upgrades.size(), 4u);
    EXPECT_EQ(read.game.upgrades[1].Upgrades, 3);
}

TEST(SaveText, TheGlobalRecordKeepsItsFieldsInOrderWithoutWhiteSpace) {
    const std::string misc = Split(tumblewick::WriteSaveText(FourEntryShop()))[1];
    // No string in FourEntryShop contains a space, so one found here could only come from the
    // formatting.
    EXPECT_EQ(misc.find(' '), std::string::npos);
    const char* keys[] = {"EpocTime",        "AveragePts",      "TotalPts",      "LastBonusEpoch",
                          "BonusPoses",      "MusicOn",         "SFXOn",         "SandboxOn",
                          "BallStuckOn",     "SupporterModeOn", "BonusPiecesOn", "CameraPos",
                          "LastAdBoostTime", "FirstEpocTime",   "LastVersion",   "Theme",
                          "Jacks",           "PointPopups",     "ReviewAsked",   "PieceCol1",
                          "PieceCol2",       "PieceCol3",       "BGColTop",      "BGColBottom",
                          "MarbleColBall",   "MarbleColEye"};
    // Zero works as the start because the first key is found at 1, just after the opening brace.
    size_t last = 0;
    for (const char* key : keys) {
        // The quotes and the colon are part of the search, so a key cannot match inside a longer
        // key or a plain value.
        const size_t at = misc.find('"' + std::string(key) + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " is out of order";
        last = at;
    }
    // The global record spells vectors and colours with lower-case keys and keeps the alpha,
    // unlike the piece records, which use X, Y and Z throughout.
    EXPECT_NE(misc.find(R"("CameraPos":{"x":0.0,"y":0.0,"z":0.0})"), std::string::npos);
    EXPECT_NE(misc.find(R"("PieceCol1":{"r":0.0,"g":0.0,"b":0.0,"a":0.0})"), std::string::npos);
}

TEST(SaveText, PiecesAreWrittenToTwoDecimalsWithHalvesToEvenAndWithoutAlpha) {
    SaveGame game = FourEntryShop();
    // 1.125 is exact in binary and therefore a true tie, which goes to the even digit: 1.12. The
    // 3.456 is no tie and simply rounds to 3.46.
    game.pieces.push_back(Piece("ID003_Slide4x1(Clone)7", {3.456f, 1.125f, 25}));
    game.pieces[0].Scale = {-1, 1, 1};
    // Both directions of a tie are covered: 0.125 goes down to 0.12 and 0.375 up to 0.38. The
    // alpha of 0.5 must leave no trace in the text.
    game.pieces[0].MainColor = {0.125f, 0.375f, 0.7f, 0.5f};
    const auto parts = Split(tumblewick::WriteSaveText(game));
    // One more part than a game without pieces, so the piece is at index 6, between the last
    // upgrade record and the closing empty part.
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(
        parts[6],
        R"({"Name":"ID003_Slide4x1(Clone)7","Position":{"X":3.46,"Y":1.12,"Z":25.0},)"
        R"("Scale":{"X":-1.0,"Y":1.0,"Z":1.0},"Upgrade1":1,"Upgrade2":1,"Upgrade3":1,)"
        R"("SpawnRNG":false,"Style":"","MainColor":{"X":0.12,"Y":0.38,"Z":0.7},)"
        R"("HighlightColor":{"X":1.0,"Y":1.0,"Z":1.0},"ShadeColor":{"X":0.0,"Y":0.0,"Z":0.0}})");
}

TEST(SaveText, ReadingBackGivesTheRoundedPiecesWithOpaqueColours) {
    SaveGame game = FourEntryShop();
    game.pieces.push_back(Piece("ID000_Dispenser(Clone)1", {3.456f, -1.125f, 0}));
    game.pieces[0].Upgrade1 = 4;
    game.pieces[0].Upgrade2 = 4;
    game.pieces[0].Upgrade3 = 2;
    game.pieces[0].SpawnRNG = true;
    game.pieces[0].Scale = {-1, 1, 1};
    game.pieces.push_back(Piece("ID015_Wheel(Clone)2", {0, 0, 0}));
    game.pieces[1].Upgrade1 = 2;

    const SaveTextReading read = tumblewick::ReadSaveText(tumblewick::WriteSaveText(game), 4, kNow);
    ASSERT_EQ(read.outcome, Outcome::Read) << read.problem;
    ASSERT_EQ(read.game.pieces.size(), 2u);
    const PieceData& dispenser = read.game.pieces[0];
    EXPECT_EQ(dispenser.Name, "ID000_Dispenser(Clone)1");
    EXPECT_FLOAT_EQ(dispenser.Position.x, 3.46f);
    // A negative tie goes to the even digit as well: -1.125 is written as -1.12, not -1.13.
    EXPECT_FLOAT_EQ(dispenser.Position.y, -1.12f);
    EXPECT_EQ(dispenser.Scale.x, -1);
    EXPECT_EQ(dispenser.Upgrade1, 4);
    EXPECT_EQ(dispenser.Upgrade3, 2);
    EXPECT_TRUE(dispenser.SpawnRNG);
    // The alpha of 1 is supplied by the reading, since the text holds three numbers for each
    // colour.
    EXPECT_EQ(dispenser.MainColor, (engine::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(read.game.pieces[1].Upgrade1, 2);
}

// Written by version 1.5: lower-case vectors and colours with alpha.
constexpr const char* kOldPiece =
    R"({"Name":"ID003_Slide4x1(Clone)2","Position":{"x":1.5,"y":-2.25,"z":0.0},)"
    R"("Scale":{"x":-1.0,"y":1.0,"z":1.0},"Upgrade1":1,"Upgrade2":1,"Upgrade3":1,)"
    R"("SpawnRNG":false,"Style":"","MainColor":{"r":0.2,"g":0.4,"b":0.6,"a":0.5},)"
    R"("HighlightColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
    R"("ShadeColor":{"r":0.0,"g":0.0,"b":0.0,"a":1.0}})";

// Builds a save with a chosen LastVersion, four upgrade records and the given piece text. The four
// records match the shop size passed by the caller, which puts the piece right after them. They
// leave out UpgradePrice, which the reader accepts.
std::string TextOfVersion(const std::string& version, const std::string& piece) {
    std::string text = R"(-=-{"EpocTime":1,"LastVersion":")" + version + R"("}-=-)";
    for (int i = 0; i < 4; ++i)
        text += R"({"Name":"ID00)" + std::to_string(i) +
                R"(","Upgrades":1})"
                "-=-";
    return text + piece + "-=-";
}

TEST(SaveText, TheVersionChoosesThePieceLayout) {
    struct Case {
        const char* version;
        bool oldLayout;
    } cases[] = {{"1.5", true},  {"", true},     {"1.3", true},   {"0.9.9", true},
                 {"1.6", false}, {"1.7", false}, {"1.10", false}, {"2", false}};
    // The piece text is the same in each round, so the version alone decides between a good
    // reading and a refusal. An empty version counts as old, and "1.10" as newer than "1.6"
    // because 10 is compared with 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const SaveTextReading read =
            tumblewick::ReadSaveText(TextOfVersion(c.version, kOldPiece), 4, kNow);
        if (!c.oldLayout) {
            // The lower-case keys are unknown to the newer layout and are ignored, which leaves
            // the piece without a scale: no piece the game writes, so the save is refused.
            EXPECT_EQ(read.outcome, Outcome::Broken);
            EXPECT_NE(read.problem.find("has a scale no piece has"), std::string::npos)
                << read.problem;
            continue;
        }
        ASSERT_EQ(read.outcome, Outcome::Read) << read.problem;
        ASSERT_EQ(read.game.pieces.size(), 1u);
        const PieceData& piece = read.game.pieces[0];
        EXPECT_EQ(piece.Name, "ID003_Slide4x1(Clone)2");
        EXPECT_EQ(piece.Position.y, -2.25f);
        EXPECT_EQ(piece.Scale.x, -1);
        // The old layout does store alpha, so 0.5 has to survive here instead of turning into 1.
        EXPECT_EQ(piece.MainColor, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    }
}

TEST(SaveText, VersionsCompareAsDottedNumbers) {
    EXPECT_TRUE(tumblewick::IsOlderVersion("1.5", "1.6"));
    // Compared as plain text, "1.10" would come before "1.9"; as numbers, 9 is less than 10.
    EXPECT_TRUE(tumblewick::IsOlderVersion("1.9", "1.10"));
    EXPECT_TRUE(tumblewick::IsOlderVersion("", "1.6"));
    EXPECT_TRUE(tumblewick::IsOlderVersion("0.1.0", "1.6"));
    EXPECT_FALSE(tumblewick::IsOlderVersion("1.6", "1.6"));
    // A missing trailing number counts as zero, so "1.6.0" and "1.6" are equal and neither is
    // older.
    EXPECT_FALSE(tumblewick::IsOlderVersion("1.6.0", "1.6"));
    EXPECT_FALSE(tumblewick::IsOlderVersion("1.6.1", "1.6"));
    EXPECT_FALSE(tumblewick::IsOlderVersion("10.0", "9.9"));
}

TEST(SaveText, ADatedTextIsAcceptedForFortyEightHours) {
    const std::string body = tumblewick::WriteSaveText(FourEntryShop());
    auto dated = [&](int64_t hoursAgo) {
        // Dropping the body's leading separator puts the date directly before the global record's
        // brace, as in "-=-1766278800{...", with no separator between them.
        return "-=-" + std::to_string(kNow - hoursAgo * 3600) + body.substr(3);
    };
    const SaveTextReading recent = tumblewick::ReadSaveText(dated(47), 4, kNow);
    ASSERT_EQ(recent.outcome, Outcome::Read) << recent.problem;
    EXPECT_EQ(recent.game.misc.TotalPts, 1234.5);
    EXPECT_EQ(tumblewick::ReadSaveText(dated(49), 4, kNow).outcome, Outcome::TooOld);
    // Exactly the limit is still accepted; one second more is not.
    EXPECT_EQ(tumblewick::ReadSaveText(dated(48), 4, kNow).outcome, Outcome::Read);
    // The clock moves instead of the text: the age becomes 172,801 seconds against a limit of 48 *
    // 3600 = 172,800.
    EXPECT_EQ(tumblewick::ReadSaveText(dated(48), 4, kNow + 1).outcome, Outcome::TooOld);
}

TEST(SaveText, RecordsWithUpgradesAreNeverPieces) {
    SaveGame game = FourEntryShop();
    // The first four entries stay and four copies of ID010 follow, so with a shop size of 4 the
    // piece is the ninth record after the global one. Counting shop entries alone would take the
    // fifth record for a piece.
    game.upgrades.resize(8, ButtonUpgrades{"ID010", 2, 50});
    game.pieces.push_back(Piece("ID003_Slide4x1(Clone)1", {1, 2, 0}));
    // A shop with fewer entries than the save (the demo catalogue) skips the rest.
    const SaveTextReading read = tumblewick::ReadSaveText(tumblewick::WriteSaveText(game), 4, kNow);
    ASSERT_EQ(read.outcome, Outcome::Read) << read.problem;
    ASSERT_EQ(read.game.pieces.size(), 1u);
    EXPECT_EQ(read.game.pieces[0].Name, "ID003_Slide4x1(Clone)1");
}

TEST(SaveText, ATextThatCannotBeUsedWhollyIsRefusedNamingTheFault) {
    // Ends with a separator, so a further record can be appended directly in the cases below.
    const std::string good = tumblewick::WriteSaveText(FourEntryShop());
    // problem is a fragment searched for in the reported text. The numbers in it count from one
    // but differ in what they count: "piece 1" counts pieces, while "piece record 5" counts the
    // records after the global one, four upgrades and then the broken one.
    struct Case {
        std::string text;
        size_t shopEntries;
        const char* problem;
    } cases[] = {
        {good, 5, "fewer than the 5 shop entries"},
        {"-=-{not json-=-", 0, "the global record"},
        {R"(-=-{"TotalPts":1e999}-=-)", 0, "the global record: malformed JSON: number overflow"},
        {R"(-=-{"TotalPts":"lots"}-=-)", 0, "TotalPts"},
        {R"(-=-{"Jacks":2.5}-=-)", 0, "Jacks"},
        {R"(-=-{}-=-{"Name":"ID000","Upgrades":"x"}-=-)", 1, "upgrade record 1"},
        {R"(-=-{}-=-{"Name":"ID000","Upgrades":1,"UpgradePrice":-1e999}-=-)", 1,
         "upgrade record 1"},
        {good + R"({"Name":"ID003_X(Clone)1","Position":{"X":1e300}}-=-)", 4,
         "piece 1 (\"ID003_X(Clone)1\") lies outside the field"},
        {good + R"({"Name":-=-)", 4, "piece record 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SaveTextReading read = tumblewick::ReadSaveText(c.text, c.shopEntries, kNow);
        EXPECT_EQ(read.outcome, Outcome::Broken);
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    }
}

TEST(SaveText, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    // With a shop size of 0 the global record alone makes a complete save.
    const SaveTextReading read =
        tumblewick::ReadSaveText(R"(-=-{"TotalPts":5,"Unheard":[1,2]}-=-)", 0, kNow);
    ASSERT_EQ(read.outcome, Outcome::Read) << read.problem;
    EXPECT_EQ(read.game.misc.TotalPts, 5);
    EXPECT_EQ(read.game.misc.Theme, "");
    EXPECT_EQ(read.game.misc.PieceCol1.a, 0);  // no colours: the colour model keeps its own
}

}  // namespace
