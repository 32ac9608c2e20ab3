#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class EngineObject;

/// The table that gives every scene object and component a slot and a generation. A handle keeps
/// (slot, generation); once the object is destroyed its slot's generation moves on, so every old
/// handle answers "gone" instead of pointing at freed memory.
class ObjectSlots {
public:
    /// Takes a slot for obj; returns it with its current generation.
    void Acquire(EngineObject* obj, uint32_t& index, uint32_t& generation);
    /// Frees a slot: handles to its old occupant stop resolving.
    void Release(uint32_t index);
    /// Whether (index, generation) still names a live object.
    bool Alive(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].generation == generation &&
               slots_[index].object != nullptr;
    }
    /// Number of live objects.
    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        EngineObject* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// Base of everything a handle can name (scene objects and components).
class EngineObject {
public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    /// The slot table this object is registered in.
    const ObjectSlots* slots() const { return slots_; }
    uint32_t slotIndex() const { return index_; }
    uint32_t slotGeneration() const { return generation_; }

protected:
    EngineObject() = default;
    /// Registers the object so handles can name it; done once by whoever creates it.
    void RegisterIn(ObjectSlots& slots);

private:
    ObjectSlots* slots_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// A safe handle to a scene object or component. It resolves to nullptr once the object has been
/// destroyed, never to freed memory.
/// @warning A handle must not be used after the Engine that owns its object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {  // NOLINT: implicit on purpose, handles are taken from plain pointers everywhere
        if (obj) {
            ptr_ = obj;
            slots_ = obj->slots();
            index_ = obj->slotIndex();
            generation_ = obj->slotGeneration();
        }
    }
    Ref(T& obj) : Ref(&obj) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or nullptr if it no longer exists.
    T* Get() const { return slots_ && slots_->Alive(index_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Whether both handles name the same object (two handles to destroyed objects are not equal
    /// unless they named the same one).
    bool operator==(const Ref& o) const {
        return slots_ == o.slots_ && index_ == o.index_ && generation_ == o.generation_;
    }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr_ = nullptr;
    const ObjectSlots* slots_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
