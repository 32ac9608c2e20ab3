/*
 * Runs the scene: it owns the objects, wakes their components, calls their steps frame by frame
 * and carries out destruction and scene changes at fixed points. ComponentActivated enters a
 * component in the step lists and the start queue, RunStarts starts it, and RunStep calls only
 * started ones. Destroy merely queues; FlushDestroyed does the freeing after each phase of
 * RunFrame. Component code can call back into the engine from its callbacks, so the loops go by
 * index, queues are moved out before they are worked through, and removed entries become null
 * holes that are closed later.
 */
#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clocks.h"

namespace engine {

namespace {
// Entry s is the flag for the list steps_[s], so the order must follow the Step values.
constexpr uint32_t kStepBits[3] = {kStepUpdate, kStepFixedUpdate, kStepLateUpdate};
}

Engine::Engine(EngineOptions options)
    : options_(options), wallClock_(options.wallClock), random_(options.randomSeed) {
    // A clock passed in the options is not owned and must outlive its use here; otherwise the
    // engine makes its own.
    if (!wallClock_) {
        ownedWallClock_ = std::make_unique<SystemWallClock>();
        wallClock_ = ownedWallClock_.get();
    }
    physics_ = std::make_unique<PhysicsWorld>(*this);
}

Engine::~Engine() {
    // Without an orderly Shutdown (a test, an error path) components are still torn down
    // properly, but nobody is told the application quits.
    shutDown_ = true;
    // The scene goes first, because tearing it down still calls the physics world and the
    // scheduler. Services follow, last added first, and physics goes at the end.
    ClearScene(false);
    scheduler_.Clear();
    while (!services_.empty()) services_.pop_back();
    physics_.reset();
}

int64_t Engine::EpochSeconds() const {
    return wallClock_->EpochSeconds();
}

// --- Objects ----------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& o = *owned;
    // The object's slot in objects_, which lets DestroyNow free it without a search.
    // FlushDestroyed renumbers the slots when it closes holes.
    o.ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

// Marks and queues the object; it stays usable until FlushDestroyed. The mark makes a repeated
// request do nothing.
void Engine::Destroy(GameObject& object) {
    if (object.beingDestroyed_) return;
    object.beingDestroyed_ = true;
    destroyQueue_.emplace_back(object);
    physics_->ObjectBeingDestroyed(object);
}

void Engine::Destroy(GameObject& object, float delay) {
    if (delay <= 0) return Destroy(object);
    // Due by the frame clock: a delay of 0.5 asked for at time 2.0 falls due in the first frame
    // that reaches 2.5. The Ref turns null if the object goes earlier.
    timedDestroys_.emplace_back(Ref<GameObject>(object), time_.time + delay);
}

// Unlike an object, the component is not marked here but in FlushDestroyed, so it may be queued
// twice; the second entry is skipped there.
void Engine::Destroy(Component& component) {
    if (component.beingDestroyed_) return;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // ClearScene looks at the flag on root objects only, so the object must become a root to
    // survive. Its children stay with it.
    object.SetParent(nullptr);
    object.survivesSceneLoad_ = true;
}

// A name with a slash is a path from a root, one without matches an object at any depth. "/A"
// therefore finds only a root named A. Only objects active in the hierarchy are returned.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (slash == 0) path.remove_prefix(1);
        slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (auto& o : objects_) {
            if (!o || o->parent_ || o->name_ != first) continue;
            // For "A/B/C", first is "A" and FindChild gets "B/C". If this root lacks the child or
            // it is inactive, the search goes on with the next root of that name.
            GameObject* found =
                slash == std::string_view::npos ? o.get() : o->FindChild(path.substr(slash + 1));
            if (found && found->activeInHierarchy_) return found;
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (auto& ref : it->second)
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return out;
    for (auto& ref : it->second)
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->parent_) out.push_back(o.get());
    return out;
}

size_t Engine::ObjectCount() const {
    return liveObjects();
}

// Freed objects leave null slots until the flush ends, so the size of objects_ may be too high.
size_t Engine::liveObjects() const {
    return std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; });
}

// Must be called after the object has its new tag, which is read from the object itself.
void Engine::TagChanged(GameObject& o, const std::string& oldTag) {
    if (!oldTag.empty()) {
        auto it = tagIndex_.find(oldTag);
        if (it != tagIndex_.end()) std::erase(it->second, Ref<GameObject>(o));
    }
    if (!o.tag_.empty()) tagIndex_[o.tag_].emplace_back(o);
}

void Engine::LayerChanged(GameObject& o) {
    physics_->ObjectLayerChanged(o);
}

// --- Life cycle -------------------------------------------------------------------------------

Engine::CreationScope::CreationScope(Engine& engine) : engine_(engine) {
    engine.creationScopes_.emplace_back();
}

Engine::CreationScope::~CreationScope() {
    // Components made inside Awake of these (nested copies) open and close their own scopes.
    std::vector<Ref<Component>> waiting = std::move(engine_.creationScopes_.back());
    // Popped before anything wakes, so a component added in one of these Awakes joins the
    // enclosing scope, or awakens at once if there is none.
    engine_.creationScopes_.pop_back();
    for (auto& ref : waiting)
        if (Component* c = ref.Get(); c && !c->awoken_ && c->gameObject().activeInHierarchy())
            engine_.Awaken(*c);
}

// Inside a creation scope the component waits until the scope closes, when the tree is complete.
void Engine::ComponentAttached(Component& c) {
    if (!creationScopes_.empty())
        creationScopes_.back().emplace_back(c);
    else if (c.gameObject().activeInHierarchy())
        Awaken(c);
}

void Engine::Awaken(Component& c) {
    // Set before the call, so that SetEnabled inside Awake already reaches the engine.
    c.awoken_ = true;
    c.Awake();
    // Checked after Awake, which may have switched the component off or its object inactive.
    if (c.enabled_ && !c.beingDestroyed_ && c.gameObject().activeInHierarchy())
        ComponentActivated(c);
}

void Engine::ComponentActivated(Component& c) {
    // The flag makes OnEnable and OnDisable alternate, however often activation is reported.
    if (c.enabledNotified_ || c.beingDestroyed_) return;
    c.enabledNotified_ = true;
    for (int s = 0; s < 3; ++s) {
        if (!(c.steps_ & kStepBits[s])) continue;
        c.stepIndex_[s] = static_cast<int32_t>(steps_[s].size());
        steps_[s].push_back(&c);
    }
    // A component switched off and on before its Start is queued twice; started_ makes RunStarts
    // skip the second entry.
    if (!c.started_) startQueue_.emplace_back(c);
    // Comes last, so an OnEnable that switches the component off again finds the list entries to
    // undo.
    c.OnEnable();
}

void Engine::ComponentDeactivated(Component& c) {
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    for (int s = 0; s < 3; ++s) {
        if (c.stepIndex_[s] < 0) continue;
        // Nulled, not erased: a RunStep loop may be going through this list, and the stored
        // indexes of other components must stay right.
        steps_[s][c.stepIndex_[s]] = nullptr;
        c.stepIndex_[s] = -1;
        stepsHaveHoles_[s] = true;
    }
    c.OnDisable();
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    // Components made by a Start wait for the next round, as components made in Update do.
    std::vector<Ref<Component>> queue = std::move(startQueue_);
    // A moved-from vector has no guaranteed content, so it is emptied before a Start can add to
    // it.
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->started_ || c->beingDestroyed_) continue;
        if (!c->enabledNotified_) continue;  // switched off before starting: starts when back on
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunStep(Step step) {
    // Entries are read by index because an append during the loop may move the list's storage.
    auto& list = steps_[step];
    // Components enabled during the loop are appended; they run from the next round on, as they
    // have not started yet.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        switch (step) {
            case kUpdate:
                c->Update();
                break;
            case kFixedUpdate:
                c->FixedUpdate();
                break;
            case kLateUpdate:
                c->LateUpdate();
                break;
        }
    }
    if (stepsHaveHoles_[step]) {
        // Closes the holes once the loop is over: [A, null, C] becomes [A, C], and C's index goes
        // from 2 to 1.
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->stepIndex_[step] = static_cast<int32_t>(i);
        stepsHaveHoles_[step] = false;
    }
}

void Engine::FlushDestroyed() {
    // Repeats because an OnDisable or OnDestroy may queue more destruction.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->beingDestroyed_) continue;
            // Set before deactivation, so OnDisable cannot activate the component again.
            c->beingDestroyed_ = true;
            ComponentDeactivated(*c);
            if (c->awoken_) c->OnDestroy();
            scheduler_.CancelAll(*c);
            // Fetched now, because the erase below frees the component.
            GameObject& owner = c->gameObject();
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
            owner.ComponentsChanged();
        }
        std::vector<Ref<GameObject>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
    if (!objectsHaveHoles_) return;
    objectsHaveHoles_ = false;
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->ownerIndex_ = i;
    // Only a freed object with a tag leaves dead references in the index, so the sweep is skipped
    // otherwise.
    if (retaggedSinceFlush_) {
        for (auto& [tag, refs] : tagIndex_) std::erase_if(refs, [](auto& r) { return !r; });
        retaggedSinceFlush_ = false;
    }
}

// Tears one subtree down: every component is disabled (children after parents, as when the
// object is deactivated), then destroyed children first, then the objects are freed.
// Index loops throughout: an OnDisable or OnDestroy may add components or request destruction.
void Engine::DestroyNow(GameObject& root) {
    // The list doubles as the work queue: parents land before their children, and walking it
    // backwards gives children first.
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* child : tree[i]->children_) tree.push_back(child);
    for (auto* o : tree) o->beingDestroyed_ = true;
    for (auto* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.beingDestroyed_ = true;
            ComponentDeactivated(c);
        }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        for (size_t i = 0; i < (*it)->components_.size(); ++i) {
            Component& c = *(*it)->components_[i];
            if (c.awoken_) c.OnDestroy();
            scheduler_.CancelAll(c);
        }
    // Only the root needs unlinking; the other parents in the subtree are freed with it.
    if (root.parent_) std::erase(root.parent_->children_, &root);
    for (auto* o : tree) {
        if (!o->tag_.empty()) retaggedSinceFlush_ = true;
        o->components_.clear();
        // Leaves a null slot, so the other objects keep their indexes until FlushDestroyed closes
        // the gaps.
        objects_[o->ownerIndex_].reset();
        objectsHaveHoles_ = true;
    }
}

// --- Scenes -----------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build) {
    scenes_[std::move(name)] = std::move(build);
}

void Engine::SetSceneFinder(SceneFinder finder) {
    sceneFinder_ = std::move(finder);
}

// A registered builder wins over the finder. An empty result means the scene is unknown.
Engine::SceneBuilder Engine::FindScene(const std::string& name) const {
    auto it = scenes_.find(name);
    if (it != scenes_.end()) return it->second;
    return sceneFinder_ ? sceneFinder_(name) : SceneBuilder{};
}

// Only notes the name; RunFrame loads the scene at its end. A later call in the same frame
// replaces the earlier one.
void Engine::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
}

bool Engine::LoadSceneNow(const std::string& name) {
    // Looked up before the clear, so an unknown name leaves the current scene as it is.
    SceneBuilder build = FindScene(name);
    if (!build) return false;
    ClearScene(true);
    activeScene_ = name;
    build(*this);
    return true;
}

void Engine::ClearScene(bool keepSurvivors) {
    // Destroying the roots is enough, as their subtrees go with them.
    for (auto& o : objects_)
        if (o && !o->parent_ && !(keepSurvivors && o->survivesSceneLoad_)) Destroy(*o);
    FlushDestroyed();
}

// --- The frame --------------------------------------------------------------------------------

void Engine::RunFrame(double frameSeconds) {
    // Written as a negation so that NaN becomes 0 too, along with negative times.
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    ++time_.frameCount;
    time_.time += frameSeconds;
    scheduler_.BeginFrame(time_.frameCount, time_.time);

    accumulator_ += frameSeconds;
    // With a step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over to the next
    // frame.
    int steps = 0;
    // The small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (accumulator_ + 1e-9 >= kFixedStep) {
        accumulator_ -= kFixedStep;
        if (++steps > options_.maxStepsPerFrame) continue;  // drop the backlog of a long stall
        time_.inFixedStep = true;
        time_.deltaTime = kFixedStep;
        time_.fixedTime += kFixedStep;
        RunStarts();
        RunStep(kFixedUpdate);
        physics_->Step(kFixedStep);
        FlushDestroyed();
        time_.inFixedStep = false;
    }

    time_.deltaTime = static_cast<float>(frameSeconds);
    // Needed again here: a frame may have had no fixed step, or its steps may have made new
    // components.
    RunStarts();
    RunStep(kUpdate);
    FlushDestroyed();

    scheduler_.RunDue(time_.deltaTime);
    for (auto& [ref, due] : timedDestroys_)
        if (GameObject* o = ref.Get(); o && due <= time_.time + 1e-9) {
            Destroy(*o);
            // Clearing the reference marks the entry for the erase below, which also drops objects
            // that went earlier.
            ref = nullptr;
        }
    std::erase_if(timedDestroys_, [](auto& t) { return !t.first; });
    FlushDestroyed();

    RunStep(kLateUpdate);
    FlushDestroyed();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].service->EndFrame();

    // The name is taken out before loading, so a LoadScene call made while the new scene is built
    // stays pending for the next frame.
    if (!pendingScene_.empty()) LoadSceneNow(std::exchange(pendingScene_, {}));
}

template <class F>
void Engine::ForEachActiveComponent(F&& f) {
    // The size is read anew each round, so objects made by f are visited as well. Destruction f
    // asks for is carried out after the loop.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o || !o->activeInHierarchy_) continue;
        o->ForEachComponent([&](Component& c) {
            if (c.isActiveAndEnabled()) f(c);
        });
    }
    FlushDestroyed();
}

void Engine::NotifyPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Runs while the scene is still whole; the clear after it also removes objects that survive
    // scene loads.
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    ClearScene(false);
    scheduler_.Clear();
}

}  // namespace engine
