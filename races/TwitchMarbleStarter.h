#pragma once

#include "races/MarbleStarter.h"

namespace tumblewick {

/// The Twitch race's pegs, made when the chat first confirms the join. Only leaving the chat
/// removes them: the refund tool leaves them be, so a viewer's marble is never lost to a slip.
class TwitchMarbleStarter final : public MarbleStarter {
public:
    Race race() const override { return Race::kTwitch; }
    bool DeleteMe() override { return false; }
};

}  // namespace tumblewick
