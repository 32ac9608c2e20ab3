#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/EngineService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace engine {

class PhysicsWorld;
class WallClock;

/// What an Engine is made with. Everything has a sensible default; tests inject clocks and seeds.
struct EngineOptions {
    /// The epoch-seconds clock; nullptr uses the system clock.
    WallClock* wallClock = nullptr;
    /// Seed of the game's random numbers.
    uint64_t randomSeed = 0x7475'6d62'6c65ull;
    /// Most physics steps one frame may run; time beyond that is dropped, so a long stall slows
    /// the game down instead of freezing it in catch-up.
    int maxStepsPerFrame = 8;
};

/// The scene runtime: owns every scene object, runs the life cycle and the frame, the physics
/// world and the scheduler, and loads scenes by name.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Objects ------------------------------------------------------------------------------

    /// Creates an empty active object at the origin, under parent (nullptr: a scene root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Destroys the object and its descendants at the end of the current step.
    void Destroy(GameObject& object);
    /// Destroys the object delay game seconds from now.
    void Destroy(GameObject& object, float delay);
    /// Removes one component at the end of the current step.
    void Destroy(Component& component);
    /// Keeps a root object (and its tree) alive when another scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// The first active object with this name; a name with "/" is a path from a root object.
    GameObject* Find(std::string_view nameOrPath) const;
    /// The first active object with this tag (in creation order), or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every active object with this tag, in creation order.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first active-and-enabled component of type T in any object, or nullptr.
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (o && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>(); t && t->enabled()) return t;
        return nullptr;
    }
    /// The root objects of the loaded scenes, in creation order.
    std::vector<GameObject*> Roots() const;
    /// Number of live objects.
    size_t ObjectCount() const;

    /// While a creation scope is open, new components wait to awaken until it closes; the
    /// template loader opens one so a copy's components awaken only after its whole tree exists.
    class CreationScope {
    public:
        explicit CreationScope(Engine& engine);
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

    private:
        Engine& engine_;
    };

    // --- Scenes -------------------------------------------------------------------------------

    using SceneBuilder = std::function<void(Engine&)>;
    /// Registers how the scene with this name is built.
    void RegisterScene(std::string name, SceneBuilder build);
    /// Finds the builder of a scene that has no registered one (content scenes); it returns an
    /// empty builder for a scene it does not know, before anything of the current scene changes.
    using SceneFinder = std::function<SceneBuilder(const std::string&)>;
    /// Sets the fallback for names without a registered builder.
    void SetSceneFinder(SceneFinder finder);
    /// Requests a scene change; it takes effect at the end of the current frame.
    void LoadScene(std::string name);
    /// Replaces the scene at once (start-up and tests); false and nothing changed if unknown.
    bool LoadSceneNow(const std::string& name);
    /// The name of the active scene ("" before the first load).
    const std::string& activeSceneName() const { return activeScene_; }

    // --- The frame ----------------------------------------------------------------------------

    /// Runs one frame that lasted frameSeconds: its physics steps, Update, the scheduler,
    /// LateUpdate, and any pending scene change.
    void RunFrame(double frameSeconds);
    /// Game time as components see it.
    const Time& time() const { return time_; }
    /// Tells every active component that the application paused or resumed.
    void NotifyPause(bool paused);
    /// Tells every active component that the application quits, then tears the scenes down.
    void Shutdown();
    /// Asks the application to quit after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- Services -----------------------------------------------------------------------------

    PhysicsWorld& physics() { return *physics_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    /// The epoch-seconds clock: whole seconds since 1970-01-01 UTC.
    int64_t EpochSeconds() const;
    /// The clock behind EpochSeconds (tests move it).
    WallClock& wallClock() { return *wallClock_; }

    /// The engine's service of type T (made with T(Engine&) on first use).
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        services_.push_back({std::type_index(typeid(T)), std::move(made)});
        return ref;
    }
    /// The service of type T if one exists.
    template <class T>
    T* FindService() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.service.get());
        return nullptr;
    }
    /// Installs a service made elsewhere (a front end's window-backed one, a test double),
    /// replacing any of the same type.
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) {
                s.service = std::move(service);
                return ref;
            }
        services_.push_back({std::type_index(typeid(T)), std::move(service)});
        return ref;
    }

    /// A fresh value of the transform change counter.
    uint64_t NextTransformVersion() { return ++transformVersion_; }
    /// The slot table behind every Ref of this engine.
    ObjectSlots& slots() { return slots_; }

private:
    friend class GameObject;
    friend class Component;

    enum Step { kUpdate, kFixedUpdate, kLateUpdate };

    void ComponentAttached(Component& c);
    void Awaken(Component& c);
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    void TagChanged(GameObject& o, const std::string& oldTag);
    void LayerChanged(GameObject& o);

    template <class F>
    void ForEachActiveComponent(F&& f);
    void RunStarts();
    void RunStep(Step step);
    void FlushDestroyed();
    void DestroyNow(GameObject& o);
    void ClearScene(bool keepSurvivors);
    size_t liveObjects() const;

    EngineOptions options_;
    ObjectSlots slots_;
    std::unique_ptr<WallClock> ownedWallClock_;
    WallClock* wallClock_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    Time time_;
    double accumulator_ = 0;
    uint64_t transformVersion_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null holes until flushed
    bool retaggedSinceFlush_ = false;
    bool objectsHaveHoles_ = false;
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> tagIndex_;
    std::vector<Component*> steps_[3];
    bool stepsHaveHoles_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;
    std::vector<std::vector<Ref<Component>>> creationScopes_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> timedDestroys_;

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<EngineService> service;
    };
    std::vector<ServiceEntry> services_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    SceneBuilder FindScene(const std::string& name) const;

    SceneFinder sceneFinder_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
