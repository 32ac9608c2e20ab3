#include "pieces/BoosterScript.h"

#include <cmath>

#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

}  // namespace

void BoosterScript::Start() {
    // The rotation, not the mirrored axis: the marble turns the push for a flipped piece itself.
    const float radians = gameObject().rotation() * kDegToRad;
    BoostX *= std::cos(radians);
    BoostY *= std::fabs(std::sin(radians));
    if (auto* renderer = gameObject().GetComponentInChildren<engine::Renderer>())
        renderer->material().SetRenderQueue(kRenderQueue);
}

}  // namespace tumblewick
