/*
 * Turns the JSON text of a template or scene file into checked Template trees, or into a message
 * saying where it went wrong. Each root object gets its own TreeParser, which works in two passes:
 * ParseObject records the objects, transforms and component types and keeps pointers to the
 * component entries, then PrepareFields turns the remaining keys of those entries into setters.
 * The second pass needs the paths and types of the whole tree. A failed check stores its message
 * and returns false, and the first failure ends the parse. The JSON document must stay alive until
 * Parse returns, since the kept pointers lead into it.
 */
#include "engine/resources/TemplateParser.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// ParseObject rejects a key that is not listed here, and error messages list the keys in this
// order. A new key also needs a branch in ParseKey; with only an entry here it would be accepted
// and ignored.
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
constexpr int kMaxLayer = 31;
constexpr std::string_view kDefaultName = "GameObject";

// "Pieces/X" gives "X"; a path without a slash comes back whole.
std::string LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string KnownKeys() {
    std::string list;
    for (std::string_view key : kObjectKeys) list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(...).
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Builds one object tree. Structure first (objects, transforms, component types), then the
// fields, because a reference may name an object that comes later in the file.
class TreeParser {
public:
    // Keeps references, so registry and source must outlive the parser. Parse moves the results
    // out, so one parser serves one tree.
    TreeParser(const ComponentRegistry& registry, const TemplateSource& source)
        : registry_(registry), source_(source) {}

    // requiredRootName: the only name the root may have (a template file's name), or empty.
    Result<Template> Parse(const OrderedJson& root, const std::string& requiredRootName) {
        // The order matters: PrepareFields relies on a complete structure, and the || skips it
        // when ParseObject has failed. A parent of -1 marks the root.
        if (!ParseObject(root, -1, requiredRootName) || !PrepareFields())
            return Failure{std::move(error_)};
        // The root was added by now, so objects is never empty, as Template requires.
        return Template{source_.path, std::move(objects_)};
    }

private:
    // The object is an index into messagePaths_, or -1 when there is no object to name yet.
    // Returning false lets a caller report and leave in one statement.
    bool Fail(int object, std::string what) {
        error_ = source_.file + ": " +
                 (object < 0 ? std::string() : "object " + Quoted(messagePaths_[object]) + ", ") +
                 std::move(what);
        return false;
    }
    bool FailKey(int object, std::string_view key, const std::string& what) {
        return Fail(object, "key " + Quoted(key) + ": " + what);
    }

    bool ParseName(const OrderedJson& j, int parent, const std::string& requiredName,
                   std::string& name) {
        // The fallback is set before the lookup, so a missing "name" is a success: a template root
        // takes the file's name, other objects "GameObject".
        name = requiredName.empty() ? std::string(kDefaultName) : requiredName;
        auto it = j.find("name");
        if (it == j.end()) return true;
        // A slash separates the names in reference paths, so a name holding one could not be told
        // from two levels.
        const bool plain = it->is_string() && !it->get_ref<const std::string&>().empty() &&
                           it->get_ref<const std::string&>().find('/') == std::string::npos;
        // The object does not exist yet: a child's bad name is reported at its parent.
        const std::string where = parent < 0 ? "key \"name\": " : "a child's key \"name\": ";
        if (!plain) return Fail(parent, where + JsonMismatch("a name without \"/\"", *it));
        if (!requiredName.empty() && *it != requiredName)
            return Fail(parent,
                        where + JsonMismatch(Quoted(requiredName) + " (the file's name)", *it));
        name = it->get<std::string>();
        return true;
    }

    // Adds the object before its children and finishes each child's subtree before the next child,
    // which gives the depth-first, parents-first order Build relies on.
    bool ParseObject(const OrderedJson& j, int parent, const std::string& requiredName) {
        if (!j.is_object())
            return Fail(parent, (parent < 0 ? "" : "a child: ") + JsonMismatch("an object", j));
        std::string name;
        if (!ParseName(j, parent, requiredName, name)) return false;

        // The five vectors below grow together, so this index finds the same object in each of
        // them.
        const int index = static_cast<int>(objects_.size());
        objects_.push_back({});
        objects_.back().name = name;
        objects_.back().parent = parent;
        messagePaths_.push_back(parent < 0 ? name : messagePaths_[parent] + "/" + name);
        // For a root X with child A and grandchild B, the message paths are "X", "X/A" and
        // "X/A/B", the reference paths ".", "A" and "A/B". Children of the root start afresh, or
        // their paths would begin with "./".
        refPaths_.push_back(parent < 0 ? "." : parent == 0 ? name : refPaths_[parent] + "/" + name);
        types_.emplace_back();
        componentJson_.emplace_back();

        // Keys may come in any order: children need only the index and paths set above.
        for (const auto& [key, value] : j.items()) {
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
                return FailKey(index, key, "unknown key (known: " + KnownKeys() + ")");
            if (!ParseKey(index, key, value)) return false;
        }
        return true;
    }

    // "name" is not handled here: it was read before the object was made.
    bool ParseKey(int index, const std::string& key, const OrderedJson& value) {
        std::string error;
        if (key == "tag") {
            if (!ReadJsonScalar(value, objects_[index].tag, error))
                return FailKey(index, key, error);
        } else if (key == "layer") {
            // Read into a local so that only a checked value reaches the object. The reader's own
            // error text is dropped for one that states the range; 31 passes, -1 and 32 fail.
            int layer = -1;
            if (!ReadJsonScalar(value, layer, error) || layer < 0 || layer > kMaxLayer)
                return FailKey(
                    index, key,
                    JsonMismatch("an integer from 0 to " + std::to_string(kMaxLayer), value));
            objects_[index].layer = layer;
        } else if (key == "active") {
            if (!ReadJsonScalar(value, objects_[index].active, error))
                return FailKey(index, key, error);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            auto v = ParseFloats(value, 3, 3, "[x, y, z] numbers");
            if (!v) return FailKey(index, key, v.error());
            Vec3 vec{(*v)[0], (*v)[1], (*v)[2]};
            TemplateObject& o = objects_[index];
            (key == "position" ? o.position : key == "rotation" ? o.rotation : o.scale) = vec;
        } else if (key == "components") {
            return ParseComponents(index, value);
        } else if (key == "children") {
            if (!value.is_array()) return FailKey(index, key, JsonMismatch("an array", value));
            // The recursion appends to objects_ and may move its elements, so objects are reached
            // by index here and no reference is held across this call.
            for (const OrderedJson& child : value)
                if (!ParseObject(child, index, "")) return false;
        }
        return true;
    }

    // Reads only the type and the enabled flag; the other keys wait for PrepareFields, which finds
    // the entry through componentJson_.
    bool ParseComponents(int index, const OrderedJson& list) {
        if (!list.is_array()) return FailKey(index, "components", JsonMismatch("an array", list));
        for (size_t k = 0; k < list.size(); ++k) {
            const OrderedJson& entry = list[k];
            const std::string where = "element " + std::to_string(k) + ": ";
            if (!entry.is_object())
                return FailKey(index, "components", where + JsonMismatch("an object", entry));
            auto type = entry.find(ComponentType::kTypeKey);
            if (type == entry.end() || !type->is_string())
                return FailKey(index, "components",
                               where + "expected a \"type\" naming a component type");
            const std::string& typeName = type->get_ref<const std::string&>();
            const ComponentType* found = registry_.Find(typeName);
            if (!found)
                return Fail(index, "component " + Quoted(typeName) + ": unknown component type");
            TemplateComponent component;
            component.type = found;
            // Without the key the component keeps its default, enabled.
            if (auto enabled = entry.find(ComponentType::kEnabledKey); enabled != entry.end()) {
                std::string error;
                if (!ReadJsonScalar(*enabled, component.enabled, error))
                    return Fail(index,
                                "component " + Quoted(typeName) + ", key \"enabled\": " + error);
            }
            // The three lists get their entry together, so position k means the same component in
            // each.
            objects_[index].components.push_back(std::move(component));
            types_[index].push_back(found);
            componentJson_[index].push_back(&entry);
        }
        return true;
    }

    // Runs once every object is recorded, so a field may refer to an object further down the file.
    bool PrepareFields() {
        const FieldContext context{registry_.enums(), registry_.typeNames(), refPaths_, types_};
        for (size_t i = 0; i < objects_.size(); ++i) {
            const int index = static_cast<int>(i);
            for (size_t k = 0; k < objects_[i].components.size(); ++k) {
                TemplateComponent& component = objects_[i].components[k];
                const ComponentType& type = *component.type;
                const std::string where = "component " + Quoted(type.name) + ", field ";
                for (const auto& [key, value] : componentJson_[i][k]->items()) {
                    // Both keys were used in the first pass and are not fields; without the skip
                    // they would be reported as unknown.
                    if (key == ComponentType::kTypeKey || key == ComponentType::kEnabledKey)
                        continue;
                    const FieldInfo* field = type.FindField(key);
                    if (!field)
                        return Fail(index, where + Quoted(key) + ": unknown field (known: " +
                                               (type.fields.empty() ? "none" : type.FieldList()) +
                                               ")");
                    // The value is checked here, once; the resulting setter is what Build runs for
                    // every copy.
                    auto setter = field->prepare(value, context);
                    if (!setter) return Fail(index, where + Quoted(key) + ": " + setter.error());
                    component.fields.push_back(std::move(*setter));
                }
            }
        }
        return true;
    }

    const ComponentRegistry& registry_;
    const TemplateSource& source_;
    std::string error_;
    std::vector<TemplateObject> objects_;
    std::vector<std::string> messagePaths_;  // "Root/InBlock": how messages name an object
    std::vector<std::string> refPaths_;      // "InBlock": how references name it
    std::vector<std::vector<const ComponentType*>> types_;
    // Same layout as types_: [object][component]. The pointers do not own the entries.
    std::vector<std::vector<const OrderedJson*>> componentJson_;
};

// Puts the file's name in front of the JSON error; json is for use only when this returns true.
bool ParseText(std::string_view text, const TemplateSource& source, OrderedJson& json,
               std::string& error) {
    if (ParseJson(text, json, error)) return true;
    error = source.file + ": " + error;
    return false;
}

}  // namespace

// The last part of the path is the required root name: for "Pieces/X" a root without a name
// becomes "X", and one named "Y" fails.
Result<Template> ParseTemplate(std::string_view text, const TemplateSource& source,
                               const ComponentRegistry& registry) {
    OrderedJson json;
    std::string error;
    if (!ParseText(text, source, json, error)) return Failure{std::move(error)};
    if (!json.is_object())
        return Failure{source.file + ": " + JsonMismatch("an object tree", json)};
    return TreeParser(registry, source).Parse(json, LastPart(source.path));
}

Result<SceneTemplate> ParseScene(std::string_view text, const TemplateSource& source,
                                 const ComponentRegistry& registry) {
    OrderedJson json;
    std::string error;
    if (!ParseText(text, source, json, error)) return Failure{std::move(error)};
    if (!json.is_array())
        return Failure{source.file + ": " + JsonMismatch("an array of root objects", json)};
    SceneTemplate scene{LastPart(source.path), {}};
    // Each root is a tree of its own, so "." means that root and a reference cannot name an object
    // under another. One bad root fails the whole scene; an empty array gives a scene without
    // roots.
    for (const OrderedJson& root : json) {
        auto tree = TreeParser(registry, source).Parse(root, "");
        if (!tree) return Failure{tree.error()};
        scene.roots.push_back(std::move(*tree));
    }
    return scene;
}

}  // namespace engine
