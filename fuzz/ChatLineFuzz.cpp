// A line from the chat server as the Twitch race reads it: repaired to UTF-8, taken apart, and
// its message handed to the race's rules.
#include "engine/platform/Utf8.h"
#include "fuzz/FuzzTarget.h"
#include "races/ChatLine.h"
#include "races/TwitchRace.h"

namespace {

struct CountingField : tumblewick::TwitchRaceField {
    void SpawnMarble(const std::string&) override { ++marbles; }
    void ReleaseMarbles(const std::vector<std::string>&) override {}
    bool BoostMarble(const std::string&) override { return true; }
    void RemoveAllMarbles() override { marbles = 0; }
    void ForgetOwners() override {}
    int marbles = 0;
};

}  // namespace

TW_FUZZ_TARGET(chat_line) {
    const std::string line = engine::ValidUtf8(input);
    TW_FUZZ_CHECK(engine::ValidUtf8(line) == line);
    const auto parsed = tumblewick::ParseChatLine(line);
    if (!parsed) return;
    TW_FUZZ_CHECK(!parsed->command.empty());
    TW_FUZZ_CHECK(parsed->Nick().find('!') == std::string_view::npos);
    CountingField field;
    tumblewick::TwitchRace race(field);
    race.ToggleBoosts();
    for (int i = 0; i < 3; ++i) race.GameInputs(std::string(parsed->Nick()), parsed->Param(1));
    TW_FUZZ_CHECK(race.Players().size() <= 1);
    TW_FUZZ_CHECK(field.marbles == static_cast<int>(race.Players().size()));
}
