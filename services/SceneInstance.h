#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EngineService.h"

namespace tumblewick {

/// The one live component of type T in an engine's scene (the boost controller, the colour
/// model, the keyboard bindings), kept per engine so that two engines never see each other's.
/// The component takes the place when it wakes and gives it up when destroyed.
template <class T>
class SceneInstance final : public engine::EngineService {
public:
    explicit SceneInstance(engine::Engine&) {}

    /// The instance, or nullptr when none lives.
    static T* Find(engine::Engine& engine) {
        const SceneInstance* place = engine.FindService<SceneInstance>();
        return place ? place->current_.Get() : nullptr;
    }
    /// Makes component the instance; the newest one wins.
    static void Take(T& component) {
        component.engine().template Service<SceneInstance>().current_ = &component;
    }
    /// Gives up the place if component holds it.
    static void Leave(T& component) {
        if (auto* place = component.engine().template FindService<SceneInstance>())
            if (place->current_.Get() == &component) place->current_ = nullptr;
    }

private:
    engine::Ref<T> current_;
};

}  // namespace tumblewick
