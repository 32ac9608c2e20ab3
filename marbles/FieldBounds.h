#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace tumblewick {

/// The edge of the playing field, on the scene's "OutOfBounds" object: a marble that has been
/// inside and no longer touches it has fallen off the field for good and is removed at once.
/// Each marble checks itself against it every physics step, which costs far less than keeping
/// every marble in a field-wide trigger region.
class FieldBounds final : public engine::Component {
public:
    /// Width and height of the field around the object's position, in world units.
    engine::Vec2 size{240, 160};

    /// Whether a circle still touches the field, judged as the physics judges a trigger box.
    bool Touches(engine::Vec2 centre, float radius) const;
};

}  // namespace tumblewick
