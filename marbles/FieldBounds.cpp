/*
 * Tests a circle against the field's box, centred on this object, with size multiplied by world
 * scale: width 240 at scale 0.5 spans 120.
 */
#include "marbles/FieldBounds.h"

#include "engine/physics/Overlap.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

bool FieldBounds::Touches(engine::Vec2 centre, float radius) const {
    const engine::GameObject& object = gameObject();
    const engine::Vec2 scale = object.lossyScale();
    return engine::CircleMeetsBox(centre, radius, object.position().xy(),
                                  {size.x * scale.x, size.y * scale.y});
}

}  // namespace tumblewick
