/*
 * Holds the data of a look: a kind, a queue and a short list of named values searched from the
 * front. The typed setters go through Set and the typed getters through Find, so a name holds one
 * value at a time, whatever its type. A change of kind, queue or property takes a fresh number
 * from one shared counter, so a cached result can be checked by comparing a single integer.
 */
#include "engine/graphics/Material.h"

namespace engine {

namespace {

// One counter for all materials, so no two materials (or states of one) share a version.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    // Counting starts at 1, so a cache whose stored version is still 0 matches no material.
    return ++counter;
}

}  // namespace

Material::Material(MaterialKind kind, std::string name)
    : name(std::move(name)), kind_(kind), version_(NextVersion()) {}

Material::Material(const Material& other)
    : name(other.name),
      kind_(other.kind_),
      properties_(other.properties_),
      renderQueue_(other.renderQueue_),
      version_(NextVersion()) {}

Material& Material::operator=(const Material& other) {
    name = other.name;
    kind_ = other.kind_;
    properties_ = other.properties_;
    renderQueue_ = other.renderQueue_;
    Touch();
    return *this;
}

void Material::Touch() {
    version_ = NextVersion();
}

void Material::SetKind(MaterialKind kind) {
    kind_ = kind;
    Touch();
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Touch();
}

void Material::Set(std::string_view property, Value value) {
    Touch();
    for (auto& [name, existing] : properties_)
        if (name == property) {
            existing = value;
            return;
        }
    properties_.emplace_back(std::string(property), value);
}

void Material::SetFloat(std::string_view property, float value) {
    Set(property, value);
}

void Material::SetColor(std::string_view property, Color value) {
    Set(property, value);
}

void Material::SetVector(std::string_view property, MaterialVector value) {
    Set(property, value);
}

// The pointer leads into properties_, so adding a property or assigning to the material can leave
// it dangling.
const Material::Value* Material::Find(std::string_view property) const {
    for (const auto& [name, value] : properties_)
        if (name == property) return &value;
    return nullptr;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const Value* value = Find(property);
    // get_if gives null for another type, so nothing is converted: a colour read as a float yields
    // the fallback.
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : fallback;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const Value* value = Find(property);
    const Color* c = value ? std::get_if<Color>(value) : nullptr;
    return c ? *c : fallback;
}

MaterialVector Material::GetVector(std::string_view property, MaterialVector fallback) const {
    const Value* value = Find(property);
    const MaterialVector* v = value ? std::get_if<MaterialVector>(value) : nullptr;
    return v ? *v : fallback;
}

}  // namespace engine
