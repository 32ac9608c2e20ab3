#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// Keeps its object upright in the world, so an overlay carried by a spinning marble (its
/// shine, its hat) does not spin with it.
class LockBallShaderScript final : public engine::Component {
public:
    void Update() override;
};

}  // namespace tumblewick
