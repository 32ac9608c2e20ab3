// Damaged and crafted save texts through the decoder and the reader: every truncation, every
// single-bit flip, values the game could not have written, and values too deep or big to show.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/resources/JsonRecord.h"
#include "persistence/CrossSceneScript.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveText.h"

namespace {

using tumblewick::PieceData;
using tumblewick::SaveGame;
using tumblewick::SaveTextReading;
using Outcome = SaveTextReading::Outcome;

constexpr int64_t kNow = 1766448000;
// Four entries keep the save small; the records after the global one up to the fifth are
// always upgrade records, as with the game's own catalogue.
constexpr size_t kShop = 4;

SaveGame SmallGame() {
    SaveGame game;
    game.misc.EpocTime = kNow - 60;
    game.misc.TotalPts = 1234.5;
    game.misc.LastVersion = "1.7";
    game.upgrades.resize(kShop, {"ID003", 2, 40});
    const char* names[] = {"ID000_TubeTeleporterExit1x1(Clone)1", "ID002_TubeSlide4x2(Clone)2",
                           "ID015_TubeWheelHolder4x2(Clone)3"};
    float y = 20;
    for (const char* name : names) {
        PieceData piece;
        piece.Name = name;
        piece.Position = {-10, y -= 4, 0};
        piece.MainColor = piece.HighlightColor = piece.ShadeColor = {0.5f, 0.5f, 0.5f, 1};
        game.pieces.push_back(piece);
    }
    return game;
}

SaveTextReading Load(std::string_view code) {
    const std::string text = tumblewick::saveStringAnalysis(code);
    if (text == tumblewick::kNullText || text == tumblewick::kBadFormatText) return {};
    return tumblewick::ReadSaveText(text, kShop, kNow);
}

// A cut that ends exactly after a record, on a Base64 quad boundary, is by its format a whole
// save of fewer pieces: nothing in the text tells it from one. Every other cut must be refused.
bool EndsAfterAWholeRecord(const std::string& text, size_t decodedLength) {
    return decodedLength < text.size() && text.compare(decodedLength - 3, 3, "-=-") == 0;
}

TEST(SaveDamage, NoTruncationOfASmallSaveLoadsSaveOneThatEndsAfterAWholeRecord) {
    const std::string text = tumblewick::WriteSaveText(SmallGame());
    const std::string code = tumblewick::Encode(text);
    ASSERT_EQ(Load(code).outcome, Outcome::Read);
    int accepted = 0;
    for (size_t length = 0; length < code.size(); ++length) {
        const SaveTextReading reading = Load(code.substr(0, length));
        if (reading.outcome != Outcome::Read) continue;
        // The header and two copied characters come first; then 4 characters give 3 bytes.
        const size_t decoded = (length - 7) / 4 * 3;
        ASSERT_TRUE(EndsAfterAWholeRecord(text, decoded)) << "cut at " << length;
        // What it holds is exactly the first pieces, none of them half read.
        const SaveGame whole = SmallGame();
        ASSERT_LT(reading.game.pieces.size(), whole.pieces.size());
        for (size_t i = 0; i < reading.game.pieces.size(); ++i)
            EXPECT_EQ(reading.game.pieces[i].Name, whole.pieces[i].Name);
        ++accepted;
    }
    // At most one cut per piece record can fall on a quad boundary after its separator.
    EXPECT_LE(accepted, static_cast<int>(SmallGame().pieces.size()));
}

TEST(SaveDamage, EveryCutOfTheDecodedTextIsRefusedUnlessItEndsAfterAWholeRecord) {
    const std::string text = tumblewick::WriteSaveText(SmallGame());
    for (size_t length = 0; length < text.size(); ++length) {
        const SaveTextReading reading =
            tumblewick::ReadSaveText(std::string_view(text).substr(0, length), kShop, kNow);
        if (reading.outcome == Outcome::Read)
            ASSERT_TRUE(EndsAfterAWholeRecord(text, length)) << "cut at " << length;
        else
            ASSERT_FALSE(reading.problem.empty());
    }
}

TEST(SaveDamage, EverySingleBitFlipOfASmallSaveIsReadOrRefusedQuickly) {
    const std::string code = tumblewick::Encode(tumblewick::WriteSaveText(SmallGame()));
    const auto start = std::chrono::steady_clock::now();
    int refused = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = code;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            const SaveTextReading reading = Load(flipped);
            if (reading.outcome != Outcome::Read) {
                ++refused;
                continue;
            }
            // A flip that still reads changed a value into one the game could have written.
            EXPECT_LE(reading.game.pieces.size(), SmallGame().pieces.size());
        }
    }
    EXPECT_GT(refused, static_cast<int>(code.size()) * 4);
    // A hang would show here long before any timeout; the bound is loose on purpose.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2));
}

TEST(SaveDamage, AByteOrderMarkAndTrailingLineEndsAroundACodeAreAccepted) {
    const std::string code = tumblewick::Encode(tumblewick::WriteSaveText(SmallGame()));
    for (const std::string& wrapped :
         {"\xEF\xBB\xBF" + code, code + "\r\n", code + "\n", "\xEF\xBB\xBF" + code + "\r\n"})
        EXPECT_EQ(Load(wrapped).outcome, Outcome::Read);
}

TEST(SaveDamage, ValuesTheGameCannotProduceMakeTheSaveDamaged) {
    struct Case {
        const char* what;
        void (*change)(SaveGame&);
        const char* problem;
    };
    const Case cases[] = {
        {"a piece far outside the field", [](SaveGame& g) { g.pieces[1].Position.x = 5000; },
         "piece 2 (\"ID002_TubeSlide4x2(Clone)2\") lies outside the field"},
        {"a piece at no position",
         [](SaveGame& g) { g.pieces[1].Position.y = std::numeric_limits<float>::quiet_NaN(); },
         "Position.Y: expected a number, got null"},
        {"a piece of no size",
         [](SaveGame& g) {
             g.pieces[2].Scale = {0, 0, 1};
         },
         "has a scale"},
        {"a colour past white", [](SaveGame& g) { g.pieces[0].MainColor.r = 3; }, "has a colour"},
        {"a dispenser rate beyond the shop's",
         [](SaveGame& g) { g.pieces[0].Upgrade1 = g.pieces[0].Upgrade2 = 9; }, "is a dispenser"},
        {"a rate above the highest bought", [](SaveGame& g) { g.pieces[0].Upgrade1 = 2; },
         "is a dispenser"},
        {"a marble-limit level of a million", [](SaveGame& g) { g.pieces[0].Upgrade3 = 1000000; },
         "is a dispenser"},
        {"a wheel motor neither on nor off", [](SaveGame& g) { g.pieces[2].Upgrade1 = 7; },
         "is a wheel"},
        {"six dispensers",
         [](SaveGame& g) {
             for (int i = 0; i < 5; ++i) g.pieces.push_back(g.pieces[0]);
         },
         "6 dispensers"},
        {"negative points", [](SaveGame& g) { g.misc.TotalPts = -5; }, "the global record"},
        {"negative Jacks", [](SaveGame& g) { g.misc.Jacks = -1; }, "the global record"},
        {"a shop level below zero", [](SaveGame& g) { g.upgrades[3].Upgrades = -2; },
         "upgrade record 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveGame game = SmallGame();
        c.change(game);
        const SaveTextReading reading =
            tumblewick::ReadSaveText(tumblewick::WriteSaveText(game), kShop, kNow);
        EXPECT_EQ(reading.outcome, Outcome::Broken);
        EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
    }
    // A separator spelt as JSON escapes reads, but could never be written back whole.
    std::string text = tumblewick::WriteSaveText(SmallGame());
    const std::string name = R"("ID002_TubeSlide4x2(Clone)2")";
    text.replace(text.find(name), name.size(), R"("ID002_TubeSlide4x2\u002d=\u002d(Clone)2")");
    const SaveTextReading escaped = tumblewick::ReadSaveText(text, kShop, kNow);
    EXPECT_EQ(escaped.outcome, Outcome::Broken);
    EXPECT_NE(escaped.problem.find("separator"), std::string::npos) << escaped.problem;
}

TEST(SaveDamage, DeepOrBigValuesAreNamedInMessagesNeverDumped) {
    tumblewick::MetaSaveData meta;
    std::string error;
    EXPECT_FALSE(
        engine::FromJson(std::string(100000, '[') + std::string(100000, ']'), meta, &error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;

    std::string big = R"({"MusicVolume":[)";
    for (int i = 0; i < 100000; ++i) big += "1,";
    big += "1]}";
    EXPECT_FALSE(engine::FromJson(big, meta, &error));
    EXPECT_EQ(error, "MusicVolume: expected true or false, got an array of 100001 values");

    EXPECT_FALSE(
        engine::FromJson(R"({"MusicVolume":")" + std::string(5000, 'x') + "\"}", meta, &error));
    EXPECT_LT(error.size(), 100u) << error;
    // Small values still show whole, so a typo is easy to find.
    EXPECT_FALSE(engine::FromJson(R"({"MusicVolume":[1,2]})", meta, &error));
    EXPECT_EQ(error, "MusicVolume: expected true or false, got [1,2]");
}

}  // namespace
