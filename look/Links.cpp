/*
 * Loads the link addresses from a JSON content file on first use and keeps them for the rest of
 * the run. Get owns the single Links object and Read fills it key by key.
 */
#include "look/Links.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/resources/JsonValue.h"

namespace tumblewick {

namespace {

constexpr const char* kLinksFile = TUMBLEWICK_CONTENT_DIR "/Settings/Links.json";

Links Read() {
    Links links;
    std::ifstream file(kLinksFile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Nesting is checked before parsing. Too deep a text becomes a null value and a syntax error a
    // discarded one, so both, like a file that did not open, fail the is_object test.
    nlohmann::json json = engine::NestsWithinLimit(text)
                              ? nlohmann::json::parse(text, nullptr, false)
                              : nlohmann::json();
    if (!json.is_object()) {
        engine::Log::Error(std::string("Links not read: ") + kLinksFile + " is not a JSON object");
        return links;
    }
    // Keys fail singly: a number under "website" leaves that address empty while the others still
    // load.
    auto take = [&json](const char* key, std::string& into) {
        auto found = json.find(key);
        if (found != json.end() && found->is_string())
            into = found->get<std::string>();
        else
            engine::Log::Error(std::string("Links: \"") + key + "\" is missing or not a text");
    };
    take("community", links.community);
    take("website", links.website);
    take("channel", links.channel);
    take("tutorialVideo", links.tutorialVideo);
    take("chatToken", links.chatToken);
    return links;
}

}  // namespace

const Links& Links::Get() {
    // Initialised once, even with concurrent callers; a failed read is not retried.
    static const Links links = Read();
    return links;
}

}  // namespace tumblewick
