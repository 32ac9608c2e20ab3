/*
 * Hands out table slots that let handles detect destroyed objects. RegisterIn takes a slot, the
 * destructor gives it back, and the slot freed last is reused first.
 */
#include "engine/scene/ObjectSlots.h"

namespace engine {

void ObjectSlots::Acquire(EngineObject* obj, uint32_t& index, uint32_t& generation) {
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = obj;
    generation = slots_[index].generation;
}

void ObjectSlots::Release(uint32_t index) {
    slots_[index].object = nullptr;
    // Handle (3, 0) stays dead even after slot 3 is reused at generation 1.
    ++slots_[index].generation;
    free_.push_back(index);
}

void EngineObject::RegisterIn(ObjectSlots& slots) {
    slots_ = &slots;
    slots.Acquire(this, index_, generation_);
}

EngineObject::~EngineObject() {
    if (slots_) slots_->Release(index_);
}

}  // namespace engine
