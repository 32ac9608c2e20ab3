#include "engine/resources/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace engine {

int FieldContext::FindObject(std::string_view path) const {
    for (size_t i = 0; i < objectPaths.size(); ++i)
        if (objectPaths[i] == path) return static_cast<int>(i);
    return -1;
}

Result<std::array<float, 4>> ParseFloats(const OrderedJson& j, size_t minCount, size_t maxCount,
                                         std::string_view form) {
    std::array<float, 4> values{};
    bool fits = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    for (size_t i = 0; fits && i < j.size(); ++i) {
        std::string unused;
        fits = ReadJsonScalar(j[i], values[i], unused);
    }
    if (!fits) return Failure{JsonMismatch(form, j)};
    return values;
}

OrderedJson WriteFloats(std::initializer_list<float> values) {
    OrderedJson array = OrderedJson::array();
    for (float v : values) array.push_back(ShortestDouble(v));
    return array;
}

Result<int> ParseObjectPath(const OrderedJson& j, const FieldContext& context) {
    if (!j.is_string())
        return Failure{JsonMismatch("a path to an object of this template (\".\" or \"A/B\")", j)};
    const std::string& path = j.get_ref<const std::string&>();
    const int object = context.FindObject(path);
    if (object < 0) return Failure{"no object \"" + path + "\" in this template"};
    return object;
}

OrderedJson PathFromRoot(const GameObject& root, const GameObject* target) {
    if (!target || !target->IsDescendantOf(root)) return nullptr;
    if (target == &root) return ".";
    std::string path = target->name();
    for (const GameObject* o = target->parent(); o != &root; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

const EnumTable* FindEnum(const EnumTables& enums, const std::type_info& type) {
    auto it = enums.find(std::type_index(type));
    return it == enums.end() ? nullptr : &it->second;
}

Result<int64_t> ParseEnumName(const OrderedJson& j, const EnumTable* table) {
    if (!table) return Failure{"the field's enum type has no registered names"};
    if (j.is_string())
        for (const auto& [name, value] : *table)
            if (name == j.get_ref<const std::string&>()) return value;
    std::string choices = "one of";
    for (size_t i = 0; i < table->size(); ++i)
        choices += (i ? ", \"" : " \"") + (*table)[i].first + "\"";
    return Failure{JsonMismatch(choices, j)};
}

OrderedJson WriteEnumName(int64_t value, const EnumTable* table) {
    if (table)
        for (const auto& [name, v] : *table)
            if (v == value) return name;
    return value;
}

std::string TypeLabel(const TypeNames& names, const std::type_info& type) {
    if (auto it = names.find(std::type_index(type)); it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace engine
