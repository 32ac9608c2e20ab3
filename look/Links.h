#pragma once

#include <string>

namespace tumblewick {

/// The web addresses the game links to, read from the content file Settings/Links.json.
struct Links {
    /// The community server.
    std::string community;
    /// The game's web site (also named in the last tip).
    std::string website;
    /// The maker's channel.
    std::string channel;
    /// The tutorial video.
    std::string tutorialVideo;
    /// The page where a streamer gets a chat token.
    std::string chatToken;

    /// The links of the game's content, read once; a missing or damaged file is logged and
    /// leaves the addresses that could not be read empty.
    static const Links& Get();
};

}  // namespace tumblewick
