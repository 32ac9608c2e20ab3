/*
 * Turns a JSON tree into text by recursion. Each value is tried first as flat, then as a list of
 * flat arrays, and what fits neither is opened one entry per line, two spaces deeper.
 */
#include "tools/piecegen/JsonWriter.h"

namespace piecegen {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPointsPerLine = 6;

// Scalars and empty arrays count as flat, so they end the recursion; an object never does, even
// when empty.
bool IsFlat(const Json& j) {
    if (!j.is_array()) return !j.is_object();
    for (const auto& e : j)
        if (e.is_array() || e.is_object()) return false;
    return true;
}

bool IsPointList(const Json& j) {
    if (!j.is_array() || j.empty()) return false;
    for (const auto& e : j)
        if (!e.is_array() || !IsFlat(e)) return false;
    return true;
}

void Write(const Json& j, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    if (IsFlat(j)) {
        out += j.dump();
        return;
    }
    if (IsPointList(j)) {
        out += "[";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i % kPointsPerLine == 0) out += "\n" + inner;
            out += j[i].dump();
            // The sixth point of a row (i = 5) gets a bare comma, because a line break follows and
            // a space would trail.
            if (i + 1 < j.size()) out += i % kPointsPerLine == kPointsPerLine - 1 ? "," : ", ";
        }
        out += "\n" + pad + "]";
        return;
    }
    const bool object = j.is_object();
    out += object ? "{" : "[";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += "\n" + inner;
        // Dumping the key as a JSON string quotes and escapes it.
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, depth + 1, out);
        if (i + 1 < j.size()) out += ",";
    }
    out += "\n" + pad + (object ? "}" : "]");
}

}  // namespace

std::string WriteJson(const Json& json) {
    std::string out;
    Write(json, 0, out);
    out += "\n";
    return out;
}

}  // namespace piecegen
