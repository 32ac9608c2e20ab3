// A play script as --script reads it.
#include "engine/app/Script.h"
#include "fuzz/FuzzTarget.h"

TW_FUZZ_TARGET(script) {
    const engine::ParsedScript parsed = engine::ParseScript(input);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        // A rejected script must be reported by its line.
        TW_FUZZ_CHECK(error->starts_with("line "));
        return;
    }
    // Lines count from 1, so 0 would be a command without a place in the script.
    for (const engine::ScriptCommand& c : std::get<std::vector<engine::ScriptCommand>>(parsed))
        TW_FUZZ_CHECK(c.line > 0);
}
