/*
 * Builds the shared input state at construction, from the binding table in the content folder.
 */
#include "engine/input/Input.h"

#include <filesystem>

#include "engine/input/InputBindings.h"

namespace engine {

Input::Input(Engine&)
    : state_(InputBindings::LoadFile(std::filesystem::path(TUMBLEWICK_CONTENT_DIR) /
                                     InputBindings::kContentPath)) {}

}  // namespace engine
