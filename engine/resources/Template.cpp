#include "engine/resources/Template.h"

#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Makes every object and component first and sets the fields after, so a reference may name
// any object of the copy. Callers hold a creation scope: nothing awakens in here.
GameObject& Build(Engine& engine, const Template& tmpl, GameObject* parent, std::string rootName) {
    std::vector<GameObject*> objects(tmpl.objects.size());
    for (size_t i = 0; i < tmpl.objects.size(); ++i) {
        const TemplateObject& t = tmpl.objects[i];
        GameObject* under = t.parent < 0 ? parent : objects[t.parent];
        GameObject& o = engine.CreateObject(i == 0 ? std::move(rootName) : t.name, under);
        // Before the children exist, so they are made inactive in the hierarchy from the start.
        if (!t.active) o.SetActive(false);
        if (!t.tag.empty()) o.SetTag(t.tag);
        if (t.layer != 0) o.SetLayer(t.layer);
        o.SetLocalPosition(t.position);
        o.SetLocalEulerAngles(t.rotation);
        o.SetLocalScale(t.scale);
        for (const TemplateComponent& c : t.components) {
            Component& made = c.type->AddTo(o);
            if (!c.enabled) made.SetEnabled(false);
        }
        objects[i] = &o;
    }
    for (size_t i = 0; i < tmpl.objects.size(); ++i) {
        const auto& components = tmpl.objects[i].components;
        for (size_t k = 0; k < components.size(); ++k)
            for (const FieldSetter& set : components[k].fields)
                set(*objects[i]->components()[k], objects);
    }
    return *objects[0];
}

}  // namespace

GameObject& Instantiate(Engine& engine, const Template& tmpl, Vec3 position, float rotationZ,
                        GameObject* parent) {
    Engine::CreationScope scope(engine);
    GameObject& root = Build(engine, tmpl, parent, tmpl.name() + "(Clone)");
    root.SetPosition(position);
    root.SetRotation(rotationZ);
    return root;
}

GameObject& Instantiate(Engine& engine, const Template& tmpl, GameObject* parent) {
    Engine::CreationScope scope(engine);
    return Build(engine, tmpl, parent, tmpl.name() + "(Clone)");
}

std::vector<GameObject*> InstantiateScene(Engine& engine, const SceneTemplate& scene) {
    Engine::CreationScope scope(engine);
    std::vector<GameObject*> roots;
    roots.reserve(scene.roots.size());
    for (const Template& root : scene.roots)
        roots.push_back(&Build(engine, root, nullptr, root.name()));
    return roots;
}

}  // namespace engine
