#include "persistence/SaveEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tumblewick::Decode;
using tumblewick::Encode;
using tumblewick::saveStringAnalysis;

// A save text long enough for the encoded form to pass the length check, with some text
// outside ASCII so the UTF-8 round trip is exercised.
std::string SaveText(int seed = 0) {
    std::string text = R"(-=-{"EpocTime":)" + std::to_string(1766448000 + seed) +
                       R"(,"LastVersion":"1.7","Theme":"défaut"}-=-)";
    for (int i = 0; i < 12; ++i)
        text += R"({"Name":"ID0)" + std::to_string(10 + i) +
                R"(","Upgrades":1,"UpgradePrice":10.0})"
                "-=-";
    return text;
}

TEST(SaveEncoding, AnEncodedTextCarriesTheHeaderAndTwoCopiedCharacters) {
    const std::string text = SaveText();
    const std::string encoded = Encode(text);
    ASSERT_EQ(encoded.substr(0, 5), "10003");
    EXPECT_EQ(encoded[24], encoded[5]);
    EXPECT_EQ(encoded[65], encoded[10]);
    std::string base64 = encoded;
    base64.erase(65, 1);
    base64.erase(24, 1);
    base64.erase(0, 5);
    // What is left is plain Base64 of the text: "-=-{\"" encodes as "LT0tey".
    EXPECT_EQ(base64.substr(0, 6), "LT0tey");
    EXPECT_EQ(base64.size() % 4, 0u);
    EXPECT_EQ(Decode(base64), text);
    EXPECT_EQ(saveStringAnalysis(encoded), text);
}

TEST(SaveEncoding, TheHeaderDecidesWhetherTheCopiedCharactersAreTakenOut) {
    const std::string text = SaveText();
    std::string v2 = Encode(text);
    v2[4] = '2';
    EXPECT_EQ(saveStringAnalysis(v2), text);

    std::string v1 = Encode(text);
    v1[4] = '1';
    std::string problem;
    EXPECT_EQ(saveStringAnalysis(v1, &problem), "null");
    EXPECT_NE(problem, "");  // two characters too many: not Base64
}

TEST(SaveEncoding, TheLengthAndTheHeaderAreCheckedFirst) {
    EXPECT_EQ(saveStringAnalysis(std::string(499, 'A')), "null");
    EXPECT_EQ(saveStringAnalysis("10003" + std::string(494, 'A')), "null");
    EXPECT_EQ(saveStringAnalysis(std::string(500, 'A')), "badformat");
    EXPECT_EQ(saveStringAnalysis("01" + std::string(498, 'A')), "badformat");
    // "10" anywhere in the first two characters is enough; a header of "x10..." is not.
    EXPECT_EQ(saveStringAnalysis("x10003" + std::string(494, 'A')), "badformat");
}

TEST(SaveEncoding, DecodingRefusesWhatIsNotASaveText) {
    struct Case {
        std::string encoded;
        bool problem;
    } cases[] = {
        {"LT0te30=", false},  // "-=-{}" decodes, and starts with the separator
        {"e30tPS0=", false},  // "{}-=-" does not start with it
        {"LT0te30", true},    // not a multiple of 4
        {"LT0t*30=", true},   // not an alphabet character
        {"LT=te30=", true},   // padding in the middle
        {"LT0t/w==", true},   // "-=-" and a lone 0xFF byte: not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        std::string problem;
        const std::string decoded = Decode(c.encoded, &problem);
        EXPECT_EQ(problem.empty(), !c.problem) << problem;
    }
    EXPECT_EQ(Decode("LT0te30="), "-=-{}");
    EXPECT_EQ(Decode("e30tPS0="), "null");
}

TEST(SaveEncoding, TheMarkersAreTenDistinctCharactersOutsideBase64) {
    const std::string_view markers[] = {tumblewick::kExportMarker1, tumblewick::kExportMarker2,
                                        tumblewick::kExportMarker3};
    for (std::string_view marker : markers) {
        EXPECT_EQ(marker.size(), 10u);
        EXPECT_NE(marker.find('~'), std::string_view::npos);
    }
    EXPECT_NE(markers[0], markers[1]);
    EXPECT_NE(markers[1], markers[2]);
    EXPECT_NE(markers[0], markers[2]);
}

TEST(SaveEncoding, AnExportedStringIsRefusedUntilItsMarkersAreStripped) {
    const std::string text = SaveText();
    const std::string encoded = Encode(text);
    const std::string exported = tumblewick::AddExportMarkers(encoded);
    ASSERT_EQ(exported.size(), encoded.size() + 30);
    EXPECT_EQ(exported.substr(75, 10), tumblewick::kExportMarker1);
    EXPECT_EQ(exported.substr(456, 10), tumblewick::kExportMarker2);
    EXPECT_EQ(exported.substr(exported.size() - 25, 10), tumblewick::kExportMarker3);
    EXPECT_TRUE(tumblewick::RefusedAsUnprepared(exported));

    const std::string prepared = tumblewick::StripExportMarkers(exported);
    EXPECT_EQ(prepared, encoded);
    EXPECT_FALSE(tumblewick::RefusedAsUnprepared(prepared));
    EXPECT_EQ(saveStringAnalysis(prepared), text);
}

TEST(SaveEncoding, OnlyMarkersTwoAndThreeAreLookedForOnImport) {
    std::string exported = tumblewick::AddExportMarkers(Encode(SaveText()));
    exported.erase(456, 10);
    EXPECT_TRUE(tumblewick::RefusedAsUnprepared(exported));  // marker 3 still there
    exported.erase(exported.size() - 25, 10);
    EXPECT_FALSE(tumblewick::RefusedAsUnprepared(exported));
    // Marker 1 is not looked for, but it keeps the text from decoding.
    EXPECT_EQ(saveStringAnalysis(exported), "null");
    EXPECT_TRUE(tumblewick::RefusedAsUnprepared(std::string(499, 'A')));
}

TEST(SaveEncoding, StrippingLeavesShortTextsAndMarkersElsewhereAlone) {
    const std::string shortText(474, 'A');
    EXPECT_EQ(tumblewick::StripExportMarkers(shortText), shortText);
    // A marker far from where the game puts it is not one of ours.
    std::string text(600, 'A');
    text.replace(200, 10, tumblewick::kExportMarker2);
    EXPECT_EQ(tumblewick::StripExportMarkers(text), text);
}

}  // namespace
