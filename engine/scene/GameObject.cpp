/*
 * Scene object state: changes to tag, layer, activity, parent or transform are made here, and the
 * Engine is told of those it must react to. World transforms are computed lazily. A move only
 * stamps the object with a fresh number from the engine-wide counter, and localToWorld() rebuilds
 * its cached map when the highest stamp on the path to the root differs from the cached one.
 * Parent and child links are plain pointers kept in step by SetParent, while components are owned
 * by their object.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {
    RegisterIn(engine.slots());
    localVersion_ = engine.NextTransformVersion();
}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    engine_->TagChanged(*this, old);
}

void GameObject::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    engine_->LayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Brings activeInHierarchy up to date for this subtree and tells the components that changed.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk for the whole subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents enable before their children and disable after them.
    if (now) {
        ForEachComponent([&](Component& c) {
            // A component that has not awoken goes to Awaken even if it is disabled; enabled_
            // matters only afterwards.
            if (!c.awoken_)
                engine_->Awaken(c);
            else if (c.enabled_)
                engine_->ComponentActivated(c);
        });
    }
    // Indexing rereads children_ on each pass, so a callback that adds a child cannot leave a
    // dangling iterator.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
    if (!now) {
        ForEachComponent([&](Component& c) { engine_->ComponentDeactivated(c); });
    }
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // Refusing a descendant as parent prevents a cycle, which would make every walk up parent_
    // endless.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // Copied by value before relinking, because localToWorld() returns a reference to a cache that
    // later calls overwrite.
    Transform2D world = localToWorld();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        // World is parent times local, so local is the parent's inverse times world: under an
        // unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
        Transform2D local = parent_ ? parent_->localToWorld().Inverse() * world : world;
        localPosition_ = {local.tx, local.ty, local.tz};
        Vec2 s = local.LossyScale();
        localEuler_.z = local.RotationDegrees();
        localScale_ = {s.x, s.y, local.zScale};
    }
    // Needed even when the local values are kept: if the new ancestors carry older stamps, the
    // maximum would not change and the old world map would stay cached.
    TransformChanged();
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* child : at->children_)
            if (child->name_ == part) {
                next = child;
                break;
            }
        at = next;
        // "A/B" looks up A, then B among A's children; a trailing slash leaves an empty rest and
        // ends the walk.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives nullptr.
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto* child : children_) {
        if (child->name_ == name) return child;
        if (auto* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::TransformChanged() {
    localVersion_ = engine_->NextTransformVersion();
}

void GameObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    TransformChanged();
}

void GameObject::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    TransformChanged();
}

void GameObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    TransformChanged();
}

void GameObject::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->localToWorld().Inverse().Apply(p) : p);
}

float GameObject::rotation() const {
    return localToWorld().RotationDegrees();
}

void GameObject::SetRotation(float zDegrees) {
    float local = zDegrees;
    if (parent_) {
        // Under a mirrored parent a local turn shows as the opposite world turn.
        const Transform2D& p = parent_->localToWorld();
        // For a world angle of 90 under a parent at 30, local is 60, or -60 if the parent is
        // mirrored.
        local = (zDegrees - p.RotationDegrees()) * (p.Determinant() < 0 ? -1.0f : 1.0f);
    }
    SetLocalEulerAngles({localEuler_.x, localEuler_.y, local});
}

uint64_t GameObject::worldVersion() const {
    uint64_t v = localVersion_;
    // Stamps only grow, so any move on the path becomes the new maximum: 5 under a parent at 8
    // gives 8, and moving either one next gives a higher number.
    for (const GameObject* o = parent_; o; o = o->parent_) v = std::max(v, o->localVersion_);
    return v;
}

const Transform2D& GameObject::localToWorld() const {
    uint64_t v = worldVersion();
    if (v != cachedVersion_) {
        Transform2D local = Transform2D::FromTRS(localPosition_, localEuler_.z, localScale_);
        cachedWorld_ = parent_ ? parent_->localToWorld() * local : local;
        cachedVersion_ = v;
    }
    return cachedWorld_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName,
                                    uint32_t steps) {
    Component& ref = *component;
    ref.typeName_ = std::move(typeName);
    Attach(std::move(component), steps);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t steps) {
    Component& c = *component;
    c.gameObject_ = this;
    c.steps_ = steps;
    c.RegisterIn(engine_->slots());
    components_.push_back(std::move(component));
    ComponentsChanged();
    // Comes last because the component may awaken during this call and needs its object, steps and
    // slot by then.
    engine_->ComponentAttached(c);
}

void GameObject::ComponentsChanged() {
    ++componentsVersion_;
    // Rebuilt from zero, since after a removal a bit may stay only if a remaining component still
    // has it.
    componentSteps_ = 0;
    for (const auto& c : components_) componentSteps_ |= c->steps_;
}

}  // namespace engine
