#pragma once

#include <optional>

#include "engine/math/Vec.h"

namespace tumblewick {

class SlideScript;

/// Makes next continue previous, as a piece bought with another selected does: mirrored like
/// previous, and returns where next goes so that its "InBlock" lies on previous's "OutBlock"
/// (z stays next's). Both ends are taken where the pieces rest, not where a pick-up pop has
/// them swollen this moment. Without either end next is left as it is and nullopt returned.
std::optional<engine::Vec3> ChainAfter(const SlideScript& previous, SlideScript& next);

}  // namespace tumblewick
