/*
 * Builds the path in a read error from the innermost field outwards, choosing the joint by how
 * inner begins.
 */
#include "engine/resources/JsonRecord.h"

namespace engine::jsonrecord {

std::string Nest(std::string_view head, const std::string& inner) {
    if (inner.starts_with("expected")) return std::string(head) + ": " + inner;
    if (inner.starts_with("[")) return std::string(head) + inner;
    return std::string(head) + "." + inner;
}

}  // namespace engine::jsonrecord
