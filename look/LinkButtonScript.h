#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace tumblewick {

/// Which outside page a link button opens.
enum class LinkTarget {
    /// The community server's invitation page.
    Discord,
    /// The game's web site.
    Website,
    /// The maker's channel.
    Twitch,
    /// The tutorial video.
    TutorialVideo,
    /// The page where a streamer gets a chat token.
    TMI,
};

/// Opens an outside web page, with the address from the Links settings, when the Button on its
/// own object is clicked.
class LinkButtonScript final : public engine::Component {
public:
    /// The page a click opens.
    LinkTarget link = LinkTarget::Website;

    /// Opens the community server's page.
    void DiscordLink() { Open(LinkTarget::Discord); }
    /// Opens the game's web site.
    void WebsiteLink() { Open(LinkTarget::Website); }
    /// Opens the maker's channel.
    void TwitchLink() { Open(LinkTarget::Twitch); }
    /// Opens the tutorial video.
    void TutorialVideoLink() { Open(LinkTarget::TutorialVideo); }
    /// Opens the chat-token page.
    void TMILink() { Open(LinkTarget::TMI); }

    /// The address of target in the Links settings ("" when the setting could not be read).
    static const std::string& AddressOf(LinkTarget target);

    void Awake() override;
    void OnDestroy() override;

private:
    // Hands the address to the application's web-page opener, which refuses (and logs) anything
    // that is not a plain web address.
    void Open(LinkTarget target);
};

}  // namespace tumblewick
