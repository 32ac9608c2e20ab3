#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tumblewick {

class GlobalSoundManagerScript;

/// The numbered tips of the tips panel, paged forward and backward from either end.
class TipPanelScript final : public engine::Component {
public:
    /// Where the tip is shown.
    engine::Ref<engine::Text> tipText;
    /// The button that calls NextTip.
    engine::Ref<engine::Button> nextButton;
    /// The button that calls PreviousTip.
    engine::Ref<engine::Button> previousButton;
    /// The tips, each ending in its number and the count ("Tip 1/11").
    std::vector<std::string> tips;
    /// Index of the tip shown; -1 until the first paging.
    int tipNum = -1;

    /// Fills the tips.
    TipPanelScript();

    /// Control: the next tip, the first after the last.
    void NextTip();
    /// Control: the previous tip, the last before the first.
    void PreviousTip();
    /// A random tip among all but the last.
    std::string GetProTip();

    void Start() override;
    void OnDestroy() override;

private:
    void Show();

    engine::Ref<GlobalSoundManagerScript> gSound_;
};

}  // namespace tumblewick
