#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Clips the object's descendants to its rectangle: what lies outside is neither drawn nor hit
/// by the pointer. Scroll views put one on their viewport. The clip is the rectangle's screen
/// bounds, so it is exact for rectangles that are not turned.
class RectMask2D final : public Component {};

}  // namespace engine
