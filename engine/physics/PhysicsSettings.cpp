/*
 * Reads layer names and the layer collision matrix from JSON and applies them to the world in two
 * stages. Parse turns the document into a Settings value and touches nothing else; only when there
 * is no fault does ApplyPhysicsSettings write the names and then the collisions.
 * LoadPhysicsSettings just fetches the file's text and passes it on. Faults travel as strings,
 * empty meaning success, with the section they occurred in put in front.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/resources/JsonValue.h"

namespace engine {

namespace {

// Both lists keep the file's order, and rows hold layer indices already resolved from names, so
// applying them needs no look-up.
struct Settings {
    std::vector<std::pair<int, std::string>> names;
    std::vector<std::pair<int, std::vector<int>>> rows;
};

// Checks the whole text before anything is applied, so a bad file never leaves the world
// half-configured. Returns the fault, or an empty string.
std::string Parse(const OrderedJson& root, Settings& out) {
    if (!root.is_object()) return JsonMismatch("an object", root);
    std::map<std::string, int, std::less<>> byName;
    // Either section may be missing: its list stays empty, so that part of the world keeps its
    // settings.
    if (auto it = root.find("layers"); it != root.end()) {
        if (!it->is_array()) return "\"layers\": " + JsonMismatch("an array", *it);
        for (const auto& layer : *it) {
            const auto index = layer.find("index");
            const auto name = layer.find("name");
            if (!layer.is_object() || index == layer.end() || name == layer.end())
                return "\"layers\": " + JsonMismatch("{ \"index\": ..., \"name\": ... }", layer);
            // Checked as 64 bits before narrowing to int: 4294967296 is refused here, where a cast
            // would turn it into layer 0.
            if (!index->is_number_integer() || index->get<int64_t>() < 0 ||
                index->get<int64_t>() >= kLayerCount)
                return "\"layers\": " +
                       JsonMismatch("an index from 0 to " + std::to_string(kLayerCount - 1),
                                    *index);
            if (!name->is_string() || name->get<std::string>().empty())
                return "\"layers\": " + JsonMismatch("a layer name", *name);
            const int i = index->get<int>();
            const std::string n = name->get<std::string>();
            // Names must be unique because the collisions refer to layers by name.
            if (!byName.emplace(n, i).second) return "\"layers\": layer name \"" + n + "\" twice";
            out.names.emplace_back(i, n);
        }
    }
    // Knows only names listed under "layers" in the same text; a name the world already has, such
    // as "Default", is unknown unless listed again.
    auto resolve = [&byName](const OrderedJson& name, int& layer) -> std::string {
        if (!name.is_string()) return JsonMismatch("a layer name", name);
        auto found = byName.find(name.get<std::string>());
        if (found == byName.end()) return "unknown layer \"" + name.get<std::string>() + "\"";
        layer = found->second;
        return {};
    };
    if (auto it = root.find("collisions"); it != root.end()) {
        if (!it->is_object()) return "\"collisions\": " + JsonMismatch("an object", *it);
        for (const auto& [rowName, partners] : it->items()) {
            int row = 0;
            if (auto fault = resolve(OrderedJson(rowName), row); !fault.empty())
                return "\"collisions\": " + fault;
            if (!partners.is_array())
                return "\"collisions\".\"" + rowName + "\": " + JsonMismatch("an array", partners);
            std::vector<int> layers;
            for (const auto& partner : partners) {
                int layer = 0;
                if (auto fault = resolve(partner, layer); !fault.empty())
                    return "\"collisions\".\"" + rowName + "\": " + fault;
                layers.push_back(layer);
            }
            out.rows.emplace_back(row, std::move(layers));
        }
    }
    return {};
}

}  // namespace

bool ApplyPhysicsSettings(PhysicsWorld& world, std::string_view json, std::string_view source) {
    OrderedJson root;
    std::string error;
    Settings settings;
    if (ParseJson(json, root, error)) error = Parse(root, settings);
    if (!error.empty()) {
        Log::Error("Physics settings " + std::string(source) + ": " + error +
                   "; keeping the current layers");
        return false;
    }
    for (const auto& [layer, name] : settings.names) world.SetLayerName(layer, name);
    // All named rows are cleared before any pair is set, since SetLayerCollision writes both
    // directions. With A listing B and B listing nothing, doing it row by row would set A-B and
    // then lose it when B is cleared.
    for (const auto& [row, partners] : settings.rows)
        for (int other = 0; other < kLayerCount; ++other)
            world.SetLayerCollision(row, other, false);
    for (const auto& [row, partners] : settings.rows)
        for (int other : partners) world.SetLayerCollision(row, other, true);
    return true;
}

bool LoadPhysicsSettings(PhysicsWorld& world, const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Physics settings " + path.string() +
                   ": cannot read the file; keeping the "
                   "current layers");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ApplyPhysicsSettings(world, text.str(), path.string());
}

}  // namespace engine
