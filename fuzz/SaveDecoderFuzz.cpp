// An encoded save file as the game reads it: the analysis and decoding, then the save text.
#include "fuzz/FuzzTarget.h"
#include "fuzz/SaveTextProperties.h"
#include "persistence/SaveEncoding.h"

TW_FUZZ_TARGET(save_decoder) {
    const std::string text = tumblewick::saveStringAnalysis(input);
    if (text == tumblewick::kNullText || text == tumblewick::kBadFormatText) return;
    fuzz::CheckSaveText(text, fuzz::kGameShopEntries);
    // Whatever decodes encodes back to a code that decodes to the same text.
    const std::string again = tumblewick::Encode(text);
    if (again.size() >= tumblewick::kShortestEncodedText)
        TW_FUZZ_CHECK(tumblewick::saveStringAnalysis(again) == text);
}
