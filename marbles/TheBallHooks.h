#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace tumblewick {

/// What the root of a name-tag template carries: a marble creates the template as its child and
/// hands it itself and the name the tag shows.
class MarbleNameTag : public engine::Component {
public:
    /// Starts showing userName beside marble.
    virtual void FollowMe(engine::GameObject& marble, const std::string& userName) = 0;
    /// The marble the tag follows, or nullptr once it is gone.
    virtual engine::GameObject* followed() const = 0;
};

}  // namespace tumblewick
