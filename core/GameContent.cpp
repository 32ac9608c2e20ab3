/*
 * Builds the game's resources from a compile-time content directory and a component registry.
 */
#include "core/GameContent.h"

#include "core/CoreComponents.h"

namespace tumblewick {

GameContent::GameContent(engine::Engine&)
    : resources_(TUMBLEWICK_CONTENT_DIR, CoreComponentRegistry()) {}

}  // namespace tumblewick
