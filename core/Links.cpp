/*
 * Loads the link addresses from one JSON file on the first Get and hands out the same constant
 * object afterwards.
 */
#include "core/Links.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace tumblewick {

namespace {

constexpr const char* kLinksFile = TUMBLEWICK_CONTENT_DIR "/Settings/Links.json";

Links Read() {
    Links links;
    std::ifstream file(kLinksFile, std::ios::binary);
    // With exceptions off, a parse error yields a discarded value. A missing file reads as empty
    // input and ends the same way, so the object test below covers both.
    nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error(std::string("Links not read: ") + kLinksFile + " is not a JSON object");
        return links;
    }
    // Each key stands alone: a bad one is logged and its field stays empty, while the others are
    // still read.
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
    static const Links links = Read();
    return links;
}

}  // namespace tumblewick
