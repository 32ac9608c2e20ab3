#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

/// The tutorial's pages, advanced one per press; after the last it closes itself and starts at
/// the first page again when reopened. Sits on the tutorial's own object.
class TutorialPageScript final : public engine::Component {
public:
    /// The pages in order (nine in the game).
    std::vector<engine::Ref<engine::GameObject>> pages;

    void Update() override;

private:
    bool PointerPressed() const;
};

}  // namespace tumblewick
