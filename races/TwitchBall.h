#pragma once

#include <string>

#include "engine/scene/ObjectSlots.h"
#include "races/RaceBall.h"

namespace tumblewick {

class BadTwitchIntegration;

/// A viewer's marble in the Twitch race: the race marble in every way, except that it answers
/// to the Twitch controller, which destroys it through its own event and is told when it
/// reaches a goal, and that its owner may boost it from the chat.
class TwitchBall final : public RaceBall {
public:
    /// The Twitch controller, taken at start-up.
    engine::Ref<BadTwitchIntegration> twitchIntegration;

    /// Names the marble after its viewer's chat name and gives it its name tag.
    void TwitchUser(const std::string& userName) { RaceName(userName); }
    const std::string& twitchNameString() const { return raceNameString; }

    void Start() override;

protected:
    engine::Event<>& KillEvent() const override;
    void ReportFinished() override;
};

}  // namespace tumblewick
