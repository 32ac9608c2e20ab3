#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Text;
}

namespace tumblewick {

/// Shows which pieces a paint reaches ("This piece", "This type", "All pieces") with a label and
/// one icon per scope. Its arrows step the same ring as GameScript::SetApplicationSwitch, so the
/// two stay in step.
class PieceColorSelectScript final : public engine::Component {
public:
    /// The scope shown: "ApplyThisPieceButton", "ApplyThisTypeButton" or "ApplyAllPieceButton".
    std::string settingApplicationSwitch = "ApplyThisPieceButton";
    /// The scope's name.
    engine::Ref<engine::Text> textMesh;
    /// The icons of the three scopes.
    engine::Ref<engine::GameObject> thisGraphic;
    engine::Ref<engine::GameObject> typeGraphic;
    engine::Ref<engine::GameObject> allGraphic;

    /// Control: steps the scope, backwards for "left", and shows it.
    void PieceColorApplySelector(const std::string& appSwitch);
};

/// The scope after one step of the paint-scope ring from current: backwards for "left",
/// forwards for anything else; an unknown scope counts as "ApplyAllPieceButton".
std::string NextPaintScope(const std::string& current, const std::string& appSwitch);

}  // namespace tumblewick
