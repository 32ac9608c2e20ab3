#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A push button: onClick runs when a press that began on the button also ends on it, and
/// no drag took the press over.
class Button final : public Selectable, public IPointerClickHandler {
public:
    /// Raised on every click while the button is interactable.
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
