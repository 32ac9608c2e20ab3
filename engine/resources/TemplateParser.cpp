/*
 * Turns the JSON text of templates and scenes into object trees with their component fields
 * checked and ready to apply. Each object is read as a stack of layers, from the deepest template
 * it uses up to the outermost override, with later layers winning. A recursive walk appends
 * objects parent first to several vectors that share one index, and only then are the collected
 * field values prepared, when each object a reference could name is known. The first failure
 * stores its message and unwinds the walk through false returns. A scene runs this once per root,
 * with a fresh parser each time.
 */
#include "engine/resources/TemplateParser.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Also the list shown in the unknown-key message, in this order. ParseObject lets through what
// stands here, and ParseKey silently accepts keys it has no branch for, so a key added here also
// needs its handling there.
constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name",     "tag",   "layer",      "active",   "position",
    "rotation", "scale", "components", "children", "template"};
constexpr std::string_view kTemplateKey = "template";
constexpr int kMaxLayer = 31;
constexpr std::string_view kDefaultName = "GameObject";

// "Pieces/Bumper" gives "Bumper"; a path without a slash is returned whole.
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

// Slashes are refused because object paths join names with them: a child called "A/B" could not be
// told from a child B of A.
bool IsPlainName(const OrderedJson& j) {
    return j.is_string() && !j.get_ref<const std::string&>().empty() &&
           j.get_ref<const std::string&>().find('/') == std::string::npos;
}

// What one file says about an object. An object is a stack of these, lowest first: the
// template's own text, then every override written over it.
struct Layer {
    // Not owned: the JSON and the file name must outlive the parser that holds this layer.
    const OrderedJson* json;
    const std::string* file;  // as messages name it
    int base;                 // the object the file's references start from
};

// A component field's value, with where it was written.
struct FieldSource {
    // A view of text inside the JSON, so that document must stay in place until PrepareFields is
    // done.
    std::string_view key;
    const OrderedJson* value;
    const std::string* file;
    int base;
};

// Builds one object tree. Structure first (objects, transforms, component types), then the
// fields, because a reference may name an object that comes later in the file.
class TreeParser {
public:
    // One parser serves one Parse call: the result is moved out of it and the vectors are not
    // reset. The source and lookup are kept by reference and must last through that call.
    TreeParser(const ComponentRegistry& registry, const TemplateSource& source,
               const TemplateLookup& lookup)
        : registry_(registry), source_(source), lookup_(lookup) {}

    // requiredRootName: the only name the root may have (a template file's name), or empty.
    Result<Template> Parse(const OrderedJson& root, const std::string& requiredRootName) {
        // A template file may not be built out of itself either.
        if (!requiredRootName.empty()) chain_.push_back(source_.path);
        // The root has parent -1, and references in its text start from object 0, which is the
        // root itself. PrepareFields runs only if the whole structure was read.
        if (!ParseObject({Layer{&root, &source_.file, 0}}, -1, requiredRootName) ||
            !PrepareFields())
            return Failure{std::move(error_)};
        // There is at least one object here, because ParseObject adds the root before it can
        // succeed; Template::name() relies on that.
        return Template{source_.path, std::move(objects_)};
    }

private:
    // Returns false so that callers can report and stop in one statement. With object -1 the
    // object part is left out; any other index must already have been through SetName, which fills
    // messagePaths_.
    bool Fail(const std::string& file, int object, std::string what) {
        error_ = file + ": " +
                 (object < 0 ? std::string() : "object " + Quoted(messagePaths_[object]) + ", ") +
                 std::move(what);
        return false;
    }
    bool FailKey(const Layer& layer, int object, std::string_view key, const std::string& what) {
        return Fail(*layer.file, object, "key " + Quoted(key) + ": " + what);
    }

    // Only the top layer may name the object when the name is fixed; otherwise the highest
    // layer with a name wins, so a copy is named after its template unless renamed.
    bool ParseName(const std::vector<Layer>& layers, int parent, const std::string& requiredName,
                   std::string& name) {
        // With a required name, lower layers cannot change it: if the file "Big" uses the template
        // "Small", the name "Small" in the lower layer is only checked for form and the root is
        // still called "Big".
        name = requiredName.empty() ? std::string(kDefaultName) : requiredName;
        for (const Layer& layer : layers) {
            auto it = layer.json->find("name");
            if (it == layer.json->end()) continue;
            // Compares addresses, which works because the loop walks the layers by reference.
            const bool top = &layer == &layers.back();
            // The object does not exist yet: a child's bad name is reported at its parent.
            const std::string where = parent < 0 ? "key \"name\": " : "a child's key \"name\": ";
            if (!IsPlainName(*it))
                return Fail(*layer.file, parent, where + JsonMismatch("a name without \"/\"", *it));
            if (!requiredName.empty() && top && *it != requiredName)
                return Fail(*layer.file, parent,
                            where + JsonMismatch(Quoted(requiredName) + " (the file's name)", *it));
            // Without a required name each layer overwrites the one before, so the last one that
            // has a name decides.
            if (requiredName.empty() || top) name = it->get<std::string>();
        }
        return true;
    }

    // Puts the templates an object names beneath its own layer, the deepest first. Each
    // template's references start from the copy itself.
    bool Expand(const Layer& entry, int self, std::vector<Layer>& layers, size_t& entered) {
        if (auto it = entry.json->find(kTemplateKey); it != entry.json->end()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                return FailKey(entry, self, kTemplateKey,
                               JsonMismatch("the content path of a template file", *it));
            // An empty lookup means the caller offers no templates, so the key is reported as an
            // error instead of being ignored.
            if (!lookup_)
                return FailKey(entry, self, kTemplateKey, "templates cannot be used here");
            auto document = lookup_(it->get_ref<const std::string&>());
            if (!document) return FailKey(entry, self, kTemplateKey, document.error());
            const TemplateDocument& used = **document;
            // Without this test a template that leads back to itself would recurse without end.
            // The chain holds content paths as the lookup returned them, so two spellings of one
            // path still match.
            if (std::find(chain_.begin(), chain_.end(), used.source.path) != chain_.end()) {
                std::string cycle;
                for (const std::string& path : chain_) cycle += Quoted(path) + " uses ";
                return FailKey(entry, self, kTemplateKey,
                               "a template cycle: " + cycle + Quoted(used.source.path));
            }
            if (!used.json.is_object())
                return FailKey(entry, self, kTemplateKey,
                               used.source.file + ": " + JsonMismatch("an object tree", used.json));
            // Counted in entered so that ParseObject can take exactly these entries off again, but
            // only after the children are read.
            chain_.push_back(used.source.path);
            ++entered;
            // The recursion pushes the used template's own layers before this entry is added
            // below. If A uses B and B uses C, the order is C, B, A. Passing self as the base
            // makes references in each of these files start at the copy.
            if (!Expand({&used.json, &used.source.file, self}, self, layers, entered)) return false;
        }
        layers.push_back(entry);
        return true;
    }

    // entries: the object's own layer, then the overrides of it that enclosing copies write.
    bool ParseObject(const std::vector<Layer>& entries, int parent,
                     const std::string& requiredName) {
        // Only the first entry needs the object check: the others come from OverrideChildren,
        // which accepts nothing without a "name" key.
        const Layer& own = entries.front();
        if (!own.json->is_object())
            return Fail(*own.file, parent,
                        (parent < 0 ? "" : "a child: ") + JsonMismatch("an object", *own.json));
        // Taken before any child is added, so parents come before their children, as
        // Template::objects demands. Objects are addressed by index from here on, because the
        // recursion grows the vectors and would leave references dangling.
        const int index = static_cast<int>(objects_.size());
        objects_.push_back({});
        objects_.back().parent = parent;
        // Until the templates are in, messages name the object as its own text does.
        auto named = own.json->find("name");
        // Expand may fail and report this object, so it needs an entry in messagePaths_ before its
        // final name is known.
        SetName(index, named != own.json->end() && IsPlainName(*named) ? named->get<std::string>()
                       : requiredName.empty()                          ? std::string(kDefaultName)
                                                                       : requiredName);
        types_.emplace_back();
        fields_.emplace_back();

        std::vector<Layer> layers;
        size_t entered = 0;
        if (!Expand(own, index, layers, entered)) return false;
        // Overrides written by enclosing copies go on top of the object's own text, so they win
        // over both it and its templates.
        layers.insert(layers.end(), entries.begin() + 1, entries.end());
        std::string name;
        if (!ParseName(layers, parent, requiredName, name)) return false;
        // The final name must be set before the children are parsed, since their paths are built
        // from this one.
        SetName(index, std::move(name));

        // One stack per child: the lowest layer creates the stacks and the higher ones add their
        // overrides, so they are complete before a child is parsed.
        std::vector<std::vector<Layer>> children;
        for (size_t l = 0; l < layers.size(); ++l) {
            const Layer& layer = layers[l];
            for (const auto& [key, value] : layer.json->items()) {
                if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
                    return FailKey(layer, index, key, "unknown key (known: " + KnownKeys() + ")");
                // Layer 0 defines the components and children, and later layers may only change
                // them. An object without a template has its own text as layer 0; with one, its
                // own text is a later layer and cannot add to either list.
                const bool ok =
                    key == "components" ? (l == 0 ? ParseComponents(index, layer, value)
                                                  : OverrideComponents(index, layer, value))
                    : key == "children" ? (l == 0 ? ListChildren(index, layer, value, children)
                                                  : OverrideChildren(index, layer, value, children))
                                        : ParseKey(index, layer, key, value);
                if (!ok) return false;
            }
        }
        for (const std::vector<Layer>& child : children)
            if (!ParseObject(child, index, "")) return false;
        // Kept until the children are done, so a child that uses an enclosing template is caught
        // as a cycle, while siblings may use the same template. A failure skips this, which does
        // no harm as the parse ends there.
        chain_.resize(chain_.size() - entered);
        return true;
    }

    // Called twice per object, first with a provisional name and then with the final one. For root
    // "Bumper", child "Cap" and grandchild "Bolt", messages say "Bumper/Cap/Bolt" and references
    // say "Cap/Bolt".
    void SetName(int index, std::string name) {
        const int parent = objects_[index].parent;
        std::string message = parent < 0 ? name : messagePaths_[parent] + "/" + name;
        // The root is ".", and its direct children are a special case so that their paths do not
        // begin with "./".
        std::string ref = parent < 0 ? "." : parent == 0 ? name : refPaths_[parent] + "/" + name;
        // The first call for an object finds its index just past the end and appends; the second
        // replaces both paths.
        if (static_cast<size_t>(index) == messagePaths_.size()) {
            messagePaths_.push_back(std::move(message));
            refPaths_.push_back(std::move(ref));
        } else {
            messagePaths_[index] = std::move(message);
            refPaths_[index] = std::move(ref);
        }
        objects_[index].name = std::move(name);
    }

    // "name", "template", "components" and "children" are not handled here.
    bool ParseKey(int index, const Layer& layer, const std::string& key, const OrderedJson& value) {
        std::string error;
        if (key == "tag") {
            if (!ReadJsonScalar(value, objects_[index].tag, error))
                return FailKey(layer, index, key, error);
        } else if (key == "layer") {
            int layerNumber = -1;
            // The reader's own error is dropped, because it would give the full range of int
            // instead of 0 to 31.
            if (!ReadJsonScalar(value, layerNumber, error) || layerNumber < 0 ||
                layerNumber > kMaxLayer)
                return FailKey(
                    layer, index, key,
                    JsonMismatch("an integer from 0 to " + std::to_string(kMaxLayer), value));
            objects_[index].layer = layerNumber;
        } else if (key == "active") {
            if (!ReadJsonScalar(value, objects_[index].active, error))
                return FailKey(layer, index, key, error);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            // A higher layer replaces the whole vector; single axes are not merged.
            auto v = ParseFloats(value, 3, 3, "[x, y, z] numbers");
            if (!v) return FailKey(layer, index, key, v.error());
            Vec3 vec{(*v)[0], (*v)[1], (*v)[2]};
            TemplateObject& o = objects_[index];
            (key == "position" ? o.position : key == "rotation" ? o.rotation : o.scale) = vec;
        }
        return true;
    }

    bool ListChildren(int index, const Layer& layer, const OrderedJson& list,
                      std::vector<std::vector<Layer>>& children) {
        if (!list.is_array())
            return FailKey(layer, index, "children", JsonMismatch("an array", list));
        // A child inherits the file and the base of the layer it is written in, so its references
        // start from the same object as its parent's. Its content is checked later, in
        // ParseObject.
        for (const OrderedJson& child : list)
            children.push_back({Layer{&child, layer.file, layer.base}});
        return true;
    }

    // A child is overridden by name; the entry is one more layer over the template's child.
    bool OverrideChildren(int index, const Layer& layer, const OrderedJson& list,
                          std::vector<std::vector<Layer>>& children) {
        if (!list.is_array())
            return FailKey(layer, index, "children", JsonMismatch("an array", list));
        for (size_t k = 0; k < list.size(); ++k) {
            const OrderedJson& entry = list[k];
            const std::string where = "element " + std::to_string(k) + ": ";
            // For an entry that is not an object, contains() is false, so it ends in the same
            // failure, which then shows the entry itself.
            const OrderedJson* name = entry.contains("name") ? &entry.at("name") : nullptr;
            if (!name || !IsPlainName(*name))
                return FailKey(layer, index, "children",
                               where + JsonMismatch("the name of the template's child to change",
                                                    name ? *name : entry));
            // ParseObject expands only an object's own layer, so a template named in an override
            // would never be read.
            if (entry.contains(kTemplateKey))
                return FailKey(layer, index, "children",
                               where + "a change to a template's child cannot name a template");
            // Compares with the name in the child's own text, the bottom of its stack, where a
            // missing name counts as kDefaultName. If several children share the name, the first
            // is changed.
            auto same = std::find_if(children.begin(), children.end(), [&](const auto& c) {
                auto own = c.front().json->find("name");
                return own != c.front().json->end() ? *own == *name : *name == kDefaultName;
            });
            if (same == children.end())
                return FailKey(
                    layer, index, "children",
                    where + "the template has no child " + Quoted(name->get<std::string>()));
            same->push_back(Layer{&entry, layer.file, layer.base});
        }
        return true;
    }

    // The type named by a component entry, or nullptr after a failure naming the entry.
    const ComponentType* EntryType(int index, const Layer& layer, const OrderedJson& entry,
                                   size_t k) {
        const std::string where = "element " + std::to_string(k) + ": ";
        if (!entry.is_object()) {
            FailKey(layer, index, "components", where + JsonMismatch("an object", entry));
            return nullptr;
        }
        auto type = entry.find(ComponentType::kTypeKey);
        if (type == entry.end() || !type->is_string()) {
            FailKey(layer, index, "components",
                    where + "expected a \"type\" naming a component type");
            return nullptr;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentType* found = registry_.Find(typeName);
        if (!found)
            Fail(*layer.file, index, "component " + Quoted(typeName) + ": unknown component type");
        return found;
    }

    // Reads "enabled" and puts the entry's fields over those already there.
    bool ReadEntry(int index, const Layer& layer, const OrderedJson& entry, size_t component) {
        // Both references stay valid through the loop, because nothing is added to the component
        // lists while an entry is read.
        TemplateComponent& made = objects_[index].components[component];
        std::vector<FieldSource>& fields = fields_[index][component];
        for (const auto& [key, value] : entry.items()) {
            if (key == ComponentType::kTypeKey) continue;
            if (key == ComponentType::kEnabledKey) {
                std::string error;
                if (!ReadJsonScalar(value, made.enabled, error))
                    return Fail(
                        *layer.file, index,
                        "component " + Quoted(made.type->name) + ", key \"enabled\": " + error);
                continue;
            }
            // The file and base travel with the value, so a message about an override names the
            // file it was written in, and its references start from that file's object.
            FieldSource source{key, &value, layer.file, layer.base};
            // An override takes the slot of the value it replaces. Fields a and b, overridden by b
            // and c, end up as a, the new b, then c.
            auto same = std::find_if(fields.begin(), fields.end(),
                                     [&](const FieldSource& f) { return f.key == source.key; });
            if (same == fields.end())
                fields.push_back(source);
            else
                *same = source;
        }
        return true;
    }

    bool ParseComponents(int index, const Layer& layer, const OrderedJson& list) {
        if (!list.is_array())
            return FailKey(layer, index, "components", JsonMismatch("an array", list));
        for (size_t k = 0; k < list.size(); ++k) {
            const ComponentType* found = EntryType(index, layer, list[k], k);
            if (!found) return false;
            // The three lists grow together, so one component index fits all of them.
            objects_[index].components.push_back({found, true, {}});
            types_[index].push_back(found);
            fields_[index].emplace_back();
            if (!ReadEntry(index, layer, list[k], types_[index].size() - 1)) return false;
        }
        return true;
    }

    // The n-th entry of a type changes the template's n-th component of that type.
    bool OverrideComponents(int index, const Layer& layer, const OrderedJson& list) {
        if (!list.is_array())
            return FailKey(layer, index, "components", JsonMismatch("an array", list));
        // Holds the components of the lowest layer and does not grow here; seen starts empty for
        // each layer, so each one counts from the first component again.
        const std::vector<const ComponentType*>& types = types_[index];
        std::vector<const ComponentType*> seen;
        for (size_t k = 0; k < list.size(); ++k) {
            const ComponentType* found = EntryType(index, layer, list[k], k);
            if (!found) return false;
            seen.push_back(found);
            const auto nth = std::count(seen.begin(), seen.end(), found);
            // Walks to the nth component of the type. With components A, B, A, the second entry
            // for A has nth 2: index 0 lowers left to 1, index 2 lowers it to 0, and c stops at 2.
            // A third entry for A runs to the end and is refused.
            size_t c = 0;
            for (auto left = nth; c < types.size(); ++c)
                if (types[c] == found && --left == 0) break;
            if (c == types.size())
                return FailKey(layer, index, "components",
                               "element " + std::to_string(k) + ": the template has no " +
                                   (nth > 1 ? "other " : "") + "component " + Quoted(found->name));
            if (!ReadEntry(index, layer, list[k], c)) return false;
        }
        return true;
    }

    // Runs after the walk, when refPaths_ and types_ cover the whole tree, so a field may refer to
    // an object further down. Unknown fields are therefore reported only once the structure is in
    // order.
    bool PrepareFields() {
        FieldContext context{registry_.enums(), registry_.typeNames(), refPaths_, types_};
        for (size_t i = 0; i < objects_.size(); ++i) {
            const int index = static_cast<int>(i);
            for (size_t k = 0; k < objects_[i].components.size(); ++k) {
                TemplateComponent& component = objects_[i].components[k];
                const ComponentType& type = *component.type;
                const std::string where = "component " + Quoted(type.name) + ", field ";
                for (const FieldSource& source : fields_[i][k]) {
                    const FieldInfo* field = type.FindField(source.key);
                    if (!field)
                        return Fail(*source.file, index,
                                    where + Quoted(source.key) + ": unknown field (known: " +
                                        (type.fields.empty() ? "none" : type.FieldList()) + ")");
                    // Set anew for each field, because the fields of one component may come from
                    // layers with different bases.
                    context.base = source.base;
                    auto setter = field->prepare(*source.value, context);
                    if (!setter)
                        return Fail(*source.file, index,
                                    where + Quoted(source.key) + ": " + setter.error());
                    component.fields.push_back(std::move(*setter));
                }
            }
        }
        return true;
    }

    const ComponentRegistry& registry_;
    const TemplateSource& source_;
    const TemplateLookup& lookup_;
    std::string error_;
    std::vector<TemplateObject> objects_;
    std::vector<std::string> messagePaths_;  // "Root/InBlock": how messages name an object
    std::vector<std::string> refPaths_;      // "InBlock": how references name it
    // By object, then by component, in the same order as TemplateObject::components.
    std::vector<std::vector<const ComponentType*>> types_;
    std::vector<std::vector<std::vector<FieldSource>>> fields_;  // by object, by component
    std::vector<std::string> chain_;  // the templates the object being read is made of
};

// Puts the file name in front of the parse error, which does not know it.
bool ParseText(std::string_view text, const TemplateSource& source, OrderedJson& json,
               std::string& error) {
    if (ParseJson(text, json, error)) return true;
    error = source.file + ": " + error;
    return false;
}

}  // namespace

// The root must bear the last part of the content path: "Pieces/Bumper" allows only "Bumper". The
// JSON is local, which is enough for the parser's pointers because the parse finishes before it
// goes.
Result<Template> ParseTemplate(std::string_view text, const TemplateSource& source,
                               const ComponentRegistry& registry, const TemplateLookup& lookup) {
    OrderedJson json;
    std::string error;
    if (!ParseText(text, source, json, error)) return Failure{std::move(error)};
    if (!json.is_object())
        return Failure{source.file + ": " + JsonMismatch("an object tree", json)};
    return TreeParser(registry, source, lookup).Parse(json, LastPart(source.path));
}

// Fails as a whole on the first root that does not parse; an empty array gives a scene without
// roots.
Result<SceneTemplate> ParseScene(std::string_view text, const TemplateSource& source,
                                 const ComponentRegistry& registry, const TemplateLookup& lookup) {
    OrderedJson json;
    std::string error;
    if (!ParseText(text, source, json, error)) return Failure{std::move(error)};
    if (!json.is_array())
        return Failure{source.file + ": " + JsonMismatch("an array of root objects", json)};
    SceneTemplate scene{LastPart(source.path), {}};
    for (const OrderedJson& root : json) {
        // Each root gets its own parser, so its indices start at 0 and references cannot reach
        // into another root. The empty name leaves roots free to be called anything, and each
        // resulting Template carries the scene's path.
        auto tree = TreeParser(registry, source, lookup).Parse(root, "");
        if (!tree) return Failure{tree.error()};
        scene.roots.push_back(std::move(*tree));
    }
    return scene;
}

}  // namespace engine
