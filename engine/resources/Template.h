#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/ComponentType.h"

namespace engine {

class Engine;
class GameObject;

/// One component of a template object, with its field values checked and ready to apply.
struct TemplateComponent {
    /// The registered type the component is made from.
    const ComponentType* type = nullptr;
    /// Whether the component starts switched on.
    bool enabled = true;
    /// The fields the template sets, in file order.
    std::vector<FieldSetter> fields;
};

/// One object of a template.
struct TemplateObject {
    /// The object's name (a copy's root gets "(Clone)" added).
    std::string name;
    /// The tag; empty for none.
    std::string tag;
    /// Physics layer, 0 to 31.
    int layer = 0;
    /// The object's own active flag.
    bool active = true;
    /// Local position, relative to the parent.
    Vec3 position;
    /// Local Euler angles in degrees.
    Vec3 rotation;
    /// Local scale.
    Vec3 scale{1, 1, 1};
    /// Index of the parent in Template::objects; -1 for the root.
    int parent = -1;
    /// The components, in the order they are added.
    std::vector<TemplateComponent> components;
};

/// An object tree read from content, checked and prepared once, from which any number of
/// copies are made without reading text again.
struct Template {
    /// The content path it was loaded from ("Pieces/ID015_TubeWheelHolder4x2").
    std::string path;
    /// The root first, then the rest depth first: every parent comes before its children.
    /// @warning Never empty; Resources and ParseTemplate make sure of that.
    std::vector<TemplateObject> objects;

    /// The root object's name, which copies are named after.
    const std::string& name() const { return objects.front().name; }
};

/// A scene file: root objects, each a template of its own.
struct SceneTemplate {
    /// The scene's name ("Final Scene").
    std::string name;
    /// The root objects in file order.
    std::vector<Template> roots;
};

/// Copies a template into the scene as "<name>(Clone)" under parent (nullptr: a scene root),
/// placed at the world position and world rotation about z given. Every component of the copy
/// awakens after the whole tree exists with its fields and references set, before this returns.
GameObject& Instantiate(Engine& engine, const Template& tmpl, Vec3 position, float rotationZ,
                        GameObject* parent = nullptr);
/// Copies a template as above, keeping the template's own position, rotation and scale as the
/// copy's local values under parent.
GameObject& Instantiate(Engine& engine, const Template& tmpl, GameObject* parent = nullptr);
/// Builds a scene's root objects under their own names and places; they awaken together once
/// all of them exist. Returns the roots in file order.
std::vector<GameObject*> InstantiateScene(Engine& engine, const SceneTemplate& scene);

}  // namespace engine
