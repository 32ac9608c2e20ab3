/*
 * Finds a control by name under the registered canvases and opens the closed panels around it.
 * RevealControl collects the chain from the control up to its root, then calls Open on it from the
 * outside in. Open picks the way in by the kind of panel: its own slider, the pop-up controller or
 * the tab that shows it.
 */
#include "core/RevealControl.h"

#include <vector>

#include "core/GameScript.h"
#include "core/PanelScript.h"
#include "core/PanelTab.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace tumblewick {

namespace {

template <class Visit>
void ForEachBelow(engine::GameObject& object, Visit& visit) {
    visit(object);
    for (engine::GameObject* child : object.children()) ForEachBelow(*child, visit);
}

PanelTab* TabOf(engine::Engine& engine, const engine::GameObject& panel) {
    PanelTab* found = nullptr;
    auto visit = [&](engine::GameObject& object) {
        if (auto* tab = object.GetComponent<PanelTab>(); tab && tab->panel.Get() == &panel)
            found = tab;
    };
    for (engine::GameObject* root : engine.Roots()) ForEachBelow(*root, visit);
    return found;
}

// Opens one closed panel on the way to the control; false when it is closed some other way.
bool Open(engine::Engine& engine, engine::GameObject& panel, bool& opened) {
    // The slider is checked apart from activeSelf, since a side panel that is pulled in can still
    // be an active object.
    if (auto* slider = panel.GetComponent<PanelScript>(); slider && !slider->GetPanelState()) {
        slider->TogglePanel();
        opened = true;
    }
    if (panel.activeSelf()) return true;
    GameScript* game = engine.FindObjectOfType<GameScript>();
    if (game && game->popUpPanelCanvas && panel.parent() == game->popUpPanelCanvas.Get()) {
        game->PopUpPanel(panel.name(), true);
    } else if (PanelTab* tab = TabOf(engine, panel)) {
        tab->Open();
    } else {
        return false;
    }
    opened = true;
    return true;
}

}  // namespace

bool RevealControl(engine::Engine& engine, const std::string& name) {
    engine::GameObject* control = nullptr;
    auto visit = [&](engine::GameObject& object) {
        // Keeps the first match in canvas order, parents before their children.
        if (!control && object.name() == name) control = &object;
    };
    for (engine::Canvas* canvas : engine.Service<engine::EventSystem>().canvases())
        if (!control) ForEachBelow(canvas->gameObject(), visit);
    if (!control) return false;
    std::vector<engine::GameObject*> outward;
    // The control itself is part of the chain, so naming a closed panel opens that panel too.
    for (engine::GameObject* up = control; up; up = up->parent()) outward.push_back(up);
    bool opened = false;
    for (auto it = outward.rbegin(); it != outward.rend(); ++it)
        if (!Open(engine, **it, opened)) break;
    // Still true when the walk stopped partway after opening something.
    return opened;
}

}  // namespace tumblewick
