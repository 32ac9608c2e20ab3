#include "fuzz/SaveTextProperties.h"

#include "fuzz/FuzzTarget.h"
#include "persistence/SaveText.h"

namespace fuzz {

namespace {
// Inside 32 bits, as the game's clock is taken.
constexpr int64_t kNow = 1766448000;
}  // namespace

void CheckSaveText(std::string_view text, size_t shopEntries) {
    using Outcome = tumblewick::SaveTextReading::Outcome;
    const tumblewick::SaveTextReading reading = tumblewick::ReadSaveText(text, shopEntries, kNow);
    if (reading.outcome != Outcome::Read) return;
    TW_FUZZ_CHECK(text.ends_with(tumblewick::kSaveSeparator));
    // The game saves with its own version, so pieces go back in the current layout.
    tumblewick::SaveGame game = reading.game;
    game.misc.LastVersion = "1.7";
    const tumblewick::SaveTextReading again =
        tumblewick::ReadSaveText(tumblewick::WriteSaveText(game), shopEntries, kNow);
    TW_FUZZ_CHECK(again.outcome == Outcome::Read);
    TW_FUZZ_CHECK(again.game.pieces.size() == game.pieces.size());
    TW_FUZZ_CHECK(again.game.upgrades.size() == game.upgrades.size());
    for (size_t i = 0; i < game.pieces.size(); ++i)
        TW_FUZZ_CHECK(again.game.pieces[i].Name == game.pieces[i].Name);
}

}  // namespace fuzz
