#pragma once

namespace engine {

/// Base of the subsystems an Engine carries besides its scene (drawing, sound, input, user
/// interface). Each kind exists at most once per engine, made on first use and destroyed after
/// the scene, in reverse order of creation.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// Called at the end of every frame, after LateUpdate, in creation order.
    virtual void EndFrame() {}
};

}  // namespace engine
