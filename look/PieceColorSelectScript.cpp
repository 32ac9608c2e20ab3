/*
 * Steps the paint scope around a three-name ring and shows the result. PieceColorApplySelector
 * stores what NextPaintScope returns, then matches that name against a table pairing each scope
 * with its icon member and label.
 */
#include "look/PieceColorSelectScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tumblewick {

std::string NextPaintScope(const std::string& current, const std::string& appSwitch) {
    bool left = appSwitch == "left";
    if (current == "ApplyThisPieceButton")
        return left ? "ApplyAllPieceButton" : "ApplyThisTypeButton";
    if (current == "ApplyThisTypeButton")
        return left ? "ApplyThisPieceButton" : "ApplyAllPieceButton";
    // Reached from "ApplyAllPieceButton" and from unknown names alike, so one step always lands
    // back on the ring.
    return left ? "ApplyThisTypeButton" : "ApplyThisPieceButton";
}

void PieceColorSelectScript::PieceColorApplySelector(const std::string& appSwitch) {
    settingApplicationSwitch = NextPaintScope(settingApplicationSwitch, appSwitch);
    struct Scope {
        const char* name;
        engine::Ref<engine::GameObject> PieceColorSelectScript::*icon;
        const char* label;
    };
    static constexpr Scope kScopes[] = {
        {"ApplyThisPieceButton", &PieceColorSelectScript::thisGraphic, "This piece"},
        {"ApplyThisTypeButton", &PieceColorSelectScript::typeGraphic, "This type"},
        {"ApplyAllPieceButton", &PieceColorSelectScript::allGraphic, "All pieces"},
    };
    // Every icon goes off first, so the previous scope's icon cannot stay lit beside the new one.
    for (const Scope& scope : kScopes)
        if (auto& icon = this->*scope.icon) icon->SetActive(false);
    for (const Scope& scope : kScopes) {
        if (settingApplicationSwitch != scope.name) continue;
        if (auto& icon = this->*scope.icon) icon->SetActive(true);
        if (textMesh) textMesh->text = scope.label;
    }
}

}  // namespace tumblewick
