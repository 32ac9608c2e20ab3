/*
 * Collects a picture of the running game from its controller, wallet, services and tagged objects,
 * and writes it as one JSON text. GameStateJson gathers the parts that need a loop or a null check
 * first, then puts them together with the single values in one object. The controller and the
 * wallet may both be absent, as on a scene without them; their fields then fall back to zero,
 * false, null or an empty list, so the set of keys stays the same.
 */
#include "app/GameState.h"

#include <nlohmann/json.hpp>

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "marbles/TheBall.h"
#include "pieces/SlideScript.h"
#include "races/RaceState.h"
#include "races/TwitchState.h"
#include "services/HelpMessages.h"

namespace tumblewick {

namespace {

// Marbles released by dispensers; race marbles carry their own behaviour, not TheBall.
size_t NormalMarbles(engine::Engine& engine) {
    // The tag alone is not enough: an object also needs a TheBall component, and one already
    // marked for destruction is left out although the search still finds it.
    size_t count = 0;
    for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
        if (marble->GetComponent<TheBall>() && !marble->isBeingDestroyed()) ++count;
    return count;
}

}  // namespace

std::string GameStateJson(engine::Engine& engine) {
    using Json = nlohmann::ordered_json;
    GameScript* game = engine.FindObjectOfType<GameScript>();
    Wallet* wallet = engine.FindObjectOfType<Wallet>();

    Json pieces = Json::array();
    for (engine::GameObject* piece : engine.FindGameObjectsWithTag("slideTag")) {
        engine::Vec3 p = piece->position();
        pieces.push_back(
            {{"name", piece->name()}, {"x", p.x}, {"y", p.y}, {"sx", piece->localScale().x}});
    }

    // Looks at the canvas's direct children alone, so a panel nested inside another is not listed.
    Json panels = Json::array();
    if (game && game->popUpPanelCanvas)
        for (engine::GameObject* panel : game->popUpPanelCanvas->children())
            if (panel->activeSelf()) panels.push_back(panel->name());

    // Stays null when no help text is shown, which a reader can tell from a shown but empty text.
    Json help = nullptr;
    if (const std::string* shown = engine.Service<HelpMessages>().shownText()) help = *shown;

    Json selected = nullptr;
    if (game && game->selectedSlide) selected = game->selectedSlide->gameObject().name();

    Json camera = {{"x", 0}, {"y", 0}, {"size", 0}};
    if (engine::Camera* main = engine.Service<engine::Graphics>().MainCamera()) {
        engine::Vec3 p = main->gameObject().position();
        camera = {{"x", p.x}, {"y", p.y}, {"size", main->orthographicSize}};
    }

    // ordered_json keeps the keys in the order written here, so the text of two snapshots can be
    // compared.
    Json state = {
        {"scene", engine.activeSceneName()},
        {"time", engine.time().time},
        {"points", wallet ? wallet->GetPoints() : 0.0},
        {"sandbox", game ? game->sandboxMode : false},
        {"pieces", pieces},
        {"marbles", NormalMarbles(engine)},
        {"raceMarbles", RaceMarbleCount(engine)},
        {"twitchMarbles", TwitchMarbleCount(engine)},
        {"help", help},
        {"panels", panels},
        {"selected", selected},
        {"camera", camera},
        {"jacks", wallet ? wallet->GetJacks() : 0},
        {"average", wallet ? wallet->GetAverage() : 0.0},
        {"income", wallet ? wallet->IncomePerSecond() : 0.0},
        {"race", RaceStateJson(engine)},
        {"twitch", TwitchStateJson(engine)},
    };
    return state.dump();
}

}  // namespace tumblewick
