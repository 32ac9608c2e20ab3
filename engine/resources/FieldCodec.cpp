/*
 * Turns template JSON into the values that copies are made from, and live values back into the
 * same JSON form. Parsers return a Result, and each level puts its own place in front of an inner
 * failure, so a bad mesh reads like "polygon 2: point 0: expected [x, y] numbers, got ...". Name
 * tables serve both directions: looked up by name when parsing, by value when writing. Object
 * references travel as paths, resolved through the FieldContext when read and rebuilt from the
 * parent chain when written. Meshes and materials are handed out only once every part has parsed.
 */
#include "engine/resources/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {

// Compares whole path strings in index order, so of two objects with the same path the first wins.
// If base is an object at "Car/Wheel", then "Axle" is looked up as "Car/Wheel/Axle" and "." as
// "Car/Wheel". The index returned counts from the template's root, not from base.
int FieldContext::FindObject(std::string_view path) const {
    std::string fromRoot;
    if (base != 0) {
        fromRoot = objectPaths[base];
        if (path != ".") fromRoot.append(1, '/').append(path);
        // path now views fromRoot's characters, so fromRoot must be declared outside this block to
        // outlive the search below.
        path = fromRoot;
    }
    for (size_t i = 0; i < objectPaths.size(); ++i)
        if (objectPaths[i] == path) return static_cast<int>(i);
    return -1;
}

// maxCount must not exceed 4, the places in the returned array. Callers that accept a range of
// counts have to look at j.size() to tell a missing last number from a written 0.
Result<std::array<float, 4>> ParseFloats(const OrderedJson& j, size_t minCount, size_t maxCount,
                                         std::string_view form) {
    std::array<float, 4> values{};
    bool fits = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    for (size_t i = 0; fits && i < j.size(); ++i) {
        // The scalar's own message is dropped: a failure describes the whole array against form.
        std::string unused;
        fits = ReadJsonScalar(j[i], values[i], unused);
    }
    if (!fits) return Failure{JsonMismatch(form, j)};
    return values;
}

OrderedJson WriteFloats(std::initializer_list<float> values) {
    OrderedJson array = OrderedJson::array();
    // ShortestDouble keeps 0.2f as 0.2 in the text instead of 0.20000000298023224.
    for (float v : values) array.push_back(ShortestDouble(v));
    return array;
}

Result<int> ParseObjectPath(const OrderedJson& j, const FieldContext& context) {
    if (!j.is_string())
        return Failure{JsonMismatch("a path to an object of this template (\".\" or \"A/B\")", j)};
    const std::string& path = j.get_ref<const std::string&>();
    const int object = context.FindObject(path);
    // Turning -1 into a failure here lets callers index the context's per-object lists with the
    // result unchecked.
    if (object < 0) return Failure{"no object \"" + path + "\" in this template"};
    return object;
}

OrderedJson PathFromRoot(const GameObject& root, const GameObject* target) {
    // The descendant test also guards the walk below, which stops only on meeting root and would
    // otherwise run past the top of the tree.
    if (!target || !target->IsDescendantOf(root)) return nullptr;
    if (target == &root) return ".";
    std::string path = target->name();
    // Puts each ancestor's name in front and leaves root's out: an Axle under a Wheel under root
    // gives "Wheel/Axle", the form FindObject matches.
    for (const GameObject* o = target->parent(); o != &root; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

const EnumTable* FindEnum(const EnumTables& enums, const std::type_info& type) {
    // The pointer returned refers to the map's own entry, so it lasts only as long as that entry
    // does.
    auto it = enums.find(std::type_index(type));
    return it == enums.end() ? nullptr : &it->second;
}

Result<int64_t> ParseEnumName(const OrderedJson& j, const EnumTable* table) {
    if (!table) return Failure{"the field's enum type has no registered names"};
    if (j.is_string())
        for (const auto& [name, value] : *table)
            if (name == j.get_ref<const std::string&>()) return value;
    // Both a value that is not a string and an unknown name end here, with a message such as:
    // expected one of "A", "B", got "C".
    std::string choices = "one of";
    for (size_t i = 0; i < table->size(); ++i)
        choices += (i ? ", \"" : " \"") + (*table)[i].first + "\"";
    return Failure{JsonMismatch(choices, j)};
}

// When several names share a value, the one registered first is written.
OrderedJson WriteEnumName(int64_t value, const EnumTable* table) {
    if (table)
        for (const auto& [name, v] : *table)
            if (v == value) return name;
    return value;
}

std::string TypeLabel(const TypeNames& names, const std::type_info& type) {
    if (auto it = names.find(std::type_index(type)); it != names.end()) return it->second;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. The
    // returned string is built before the buffer is released.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

namespace {

const std::pair<std::string_view, MeshChannel> kChannels[] = {
    {"Main", MeshChannel::Main},
    {"Highlight", MeshChannel::Highlight},
    {"Shade", MeshChannel::Shade},
};

const std::pair<std::string_view, MaterialKind> kKinds[] = {
    {"Unlit", MaterialKind::Unlit},       {"Sprite", MaterialKind::Sprite},
    {"Piece", MaterialKind::Piece},       {"Grid", MaterialKind::Grid},
    {"Gradient", MaterialKind::Gradient},
};

template <class V, size_t N>
Result<V> ParseName(const OrderedJson& j, const std::pair<std::string_view, V> (&names)[N]) {
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (name == j.get_ref<const std::string&>()) return value;
    std::string choices = "one of";
    for (size_t i = 0; i < N; ++i)
        choices += (i ? ", \"" : " \"") + std::string(names[i].first) + "\"";
    return Failure{JsonMismatch(choices, j)};
}

// A value with no row is written under the table's first name, so the first row of kChannels and
// kKinds doubles as the fallback.
template <class V, size_t N>
std::string_view NameOf(V value, const std::pair<std::string_view, V> (&names)[N]) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return names[0].first;
}

Result<std::vector<Vec2>> ParsePoints(const OrderedJson& j) {
    if (!j.is_array()) return Failure{JsonMismatch("an array of [x, y] points", j)};
    std::vector<Vec2> points;
    for (size_t i = 0; i < j.size(); ++i) {
        auto p = ParseFloats(j[i], 2, 2, "[x, y] numbers");
        if (!p) return Failure{"point " + std::to_string(i) + ": " + p.error()};
        points.push_back({(*p)[0], (*p)[1]});
    }
    // Counted after the loop, so a malformed point is reported ahead of a short list.
    if (points.size() < 3)
        return Failure{"a polygon needs at least 3 points, got " + std::to_string(points.size())};
    return points;
}

// The JSON's shape picks the type: 0.5 is a float, [1, 0, 0] a colour with alpha 1, {"vector": [1,
// 0, 0, 1]} a vector. Vectors need the key because four bare numbers already mean a colour.
Result<Material::Value> ParseProperty(const OrderedJson& j) {
    if (j.is_number()) {
        float value = 0;
        std::string error;
        if (!ReadJsonScalar(j, value, error)) return Failure{error};
        return Material::Value{value};
    }
    if (j.is_object() && j.size() == 1 && j.contains("vector")) {
        auto f = ParseFloats(j["vector"], 4, 4, "[x, y, z, w] numbers");
        if (!f) return Failure{f.error()};
        return Material::Value{MaterialVector{(*f)[0], (*f)[1], (*f)[2], (*f)[3]}};
    }
    // Whatever matched no earlier shape arrives here, strings and objects with extra keys
    // included, so the message lists all the accepted forms.
    auto c =
        ParseFloats(j, 3, 4, "a number, [r, g, b], [r, g, b, a] or {\"vector\": [x, y, z, w]}");
    if (!c) return Failure{c.error()};
    // ParseFloats leaves a missing fourth number at 0, so alpha is chosen by the array's size to
    // make [r, g, b] opaque.
    return Material::Value{Color{(*c)[0], (*c)[1], (*c)[2], j.size() == 4 ? (*c)[3] : 1.0f}};
}

}  // namespace

Result<std::shared_ptr<const Mesh>> FieldCodec<std::shared_ptr<const Mesh>>::Parse(
    const OrderedJson& j, const FieldContext&) {
    if (!j.is_object() || !j.contains("polygons") || !j["polygons"].is_array())
        return Failure{
            JsonMismatch("{\"polygons\": [{\"channel\": ..., \"points\": ...}, ...]}", j)};
    const OrderedJson& polygons = j["polygons"];
    std::vector<MeshPolygon> parts;
    parts.reserve(polygons.size());
    for (size_t i = 0; i < polygons.size(); ++i) {
        const std::string where = "polygon " + std::to_string(i) + ": ";
        const OrderedJson& polygon = polygons[i];
        if (!polygon.is_object() || !polygon.contains("points"))
            return Failure{where +
                           JsonMismatch("{\"channel\": ..., \"points\": [[x, y], ...]}", polygon)};
        MeshChannel channel = MeshChannel::Main;
        if (polygon.contains("channel")) {
            auto named = ParseName(polygon["channel"], kChannels);
            if (!named) return Failure{where + "channel: " + named.error()};
            channel = *named;
        }
        auto points = ParsePoints(polygon["points"]);
        if (!points) return Failure{where + points.error()};
        // A polygon's own colour multiplies its channel's: shading baked into the mesh.
        Color color = colors::kWhite;
        if (polygon.contains("color")) {
            auto c = ParseFloats(polygon["color"], 3, 4, "[r, g, b] or [r, g, b, a] numbers");
            if (!c) return Failure{where + "color: " + c.error()};
            color = {(*c)[0], (*c)[1], (*c)[2], polygon["color"].size() == 4 ? (*c)[3] : 1.0f};
        }
        parts.push_back({std::move(*points), channel, color});
    }
    // All polygons are added in one call after parsing. parts holds one entry per JSON polygon, so
    // the index AddPolygons reports matches the numbering in the messages above.
    auto mesh = std::make_shared<Mesh>();
    // A polygon that crosses itself would be filled only roughly: the content is at fault.
    if (auto bad = mesh->AddPolygons(parts))
        return Failure{"polygon " + std::to_string(*bad) + ": it crosses itself or has no area"};
    return Stored{std::move(mesh)};
}

OrderedJson FieldCodec<std::shared_ptr<const Mesh>>::Write(const Stored& mesh, const GameObject&,
                                                           const EnumTables&) {
    if (!mesh) return nullptr;
    // The source polygons are gone once triangulated; each triangle stands for its part, and
    // reading them back welds them into the same shape.
    OrderedJson polygons = OrderedJson::array();
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    // Testing t + 2 rather than subtracting from the size keeps an empty index list from wrapping
    // around, and skips an incomplete last group: with 7 indices, t takes 0 and 3.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        OrderedJson points = OrderedJson::array();
        for (size_t k = 0; k < 3; ++k) {
            Vec2 p = v[idx[t + k]].position;
            points.push_back(WriteFloats({p.x, p.y}));
        }
        OrderedJson polygon = {{"channel", NameOf(v[idx[t]].channel, kChannels)},
                               {"points", points}};
        // The first corner's channel and colour speak for the whole triangle. White is left out
        // because Parse assumes it when the key is missing.
        const Color& c = v[idx[t]].color;
        if (!(c == colors::kWhite)) polygon["color"] = WriteFloats({c.r, c.g, c.b, c.a});
        polygons.push_back(std::move(polygon));
    }
    return {{"polygons", polygons}};
}

Result<std::shared_ptr<Material>> FieldCodec<std::shared_ptr<Material>>::Parse(
    const OrderedJson& j, const FieldContext&) {
    if (!j.is_object() || !j.contains("kind"))
        return Failure{
            JsonMismatch("{\"kind\": ..., \"properties\": {...}, \"renderQueue\": ...}", j)};
    // Rejecting unknown keys makes a misspelt "renderQueue" an error instead of a setting silently
    // ignored.
    for (const auto& [key, value] : j.items())
        if (key != "kind" && key != "properties" && key != "renderQueue")
            return Failure{"unknown material entry \"" + key +
                           "\" (expected \"kind\", \"properties\", \"renderQueue\")"};
    auto kind = ParseName(j["kind"], kKinds);
    if (!kind) return Failure{"kind: " + kind.error()};
    auto material = std::make_shared<Material>(*kind, std::string(NameOf(*kind, kKinds)));
    if (j.contains("properties")) {
        const OrderedJson& properties = j["properties"];
        if (!properties.is_object())
            return Failure{"properties: " + JsonMismatch("an object of named values", properties)};
        for (const auto& item : properties.items()) {
            // Named, not bound: a lambda may capture a structured binding only from clang 16.
            const std::string& name = item.key();
            auto parsed = ParseProperty(item.value());
            if (!parsed) return Failure{"property \"" + name + "\": " + parsed.error()};
            // The setter is picked at compile time for each type the variant can hold. decay_t
            // strips the const and reference from v's type, without which neither comparison would
            // match. The last branch takes whatever is neither float nor Color.
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, float>)
                        material->SetFloat(name, v);
                    else if constexpr (std::is_same_v<V, Color>)
                        material->SetColor(name, v);
                    else
                        material->SetVector(name, v);
                },
                *parsed);
        }
    }
    // Without this entry the material keeps the queue it was constructed with.
    if (j.contains("renderQueue")) {
        int queue = 0;
        std::string error;
        if (!ReadJsonScalar(j["renderQueue"], queue, error))
            return Failure{"renderQueue: " + error};
        material->SetRenderQueue(queue);
    }
    return material;
}

// Colours are written with all four numbers and the render queue is written even if the template
// left it out, so the result can be longer than the text it was read from.
OrderedJson FieldCodec<std::shared_ptr<Material>>::Write(const Stored& material, const GameObject&,
                                                         const EnumTables&) {
    if (!material) return nullptr;
    OrderedJson properties = OrderedJson::object();
    for (const auto& [name, value] : material->properties()) {
        if (const float* f = std::get_if<float>(&value))
            properties[name] = ShortestDouble(*f);
        else if (const Color* c = std::get_if<Color>(&value))
            properties[name] = WriteFloats({c->r, c->g, c->b, c->a});
        else {
            const auto& m = std::get<MaterialVector>(value);
            // The doubled braces make a one-key object, which ParseProperty needs to tell a vector
            // from a colour.
            properties[name] = {{"vector", WriteFloats({m.x, m.y, m.z, m.w})}};
        }
    }
    return {{"kind", NameOf(material->kind(), kKinds)},
            {"properties", properties},
            {"renderQueue", material->renderQueue()}};
}

}  // namespace engine
