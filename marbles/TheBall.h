#pragma once

#include <array>
#include <string>

#include "engine/render/Color.h"
#include "marbles/RollingMarble.h"

namespace engine {
struct Template;
}  // namespace engine

namespace tumblewick {

class BallSpawnerScript;
class ColorScript;
class ParticleSpawner;
class Wallet;

/// A normal marble: it rolls through the placed pieces and reacts to their named trigger
/// regions (boosters, elevators, layer switches, the secret loop, the goal, the field's bounds),
/// earns points for every piece it properly passes and a goal payout scaled by how many pieces
/// it passed, turns golden after both bonus pieces, and phases through the track when it has
/// been stuck for a while. It always leaves through KillTheBall, so its dispenser's count stays
/// right.
class TheBall final : public RollingMarble {
public:
    /// The normal marbles' layer.
    static constexpr int kMarbleLayer = 8;
    /// Places in the entered-pieces list.
    static constexpr int kListSize = 10;
    /// Point cooldown after entering a catcher, which marbles leave in quick bursts.
    static constexpr float kCatcherCooldown = 0.05f;
    /// Time between entering the goal and leaving the field.
    static constexpr float kDrainDelay = 0.25f;
    /// Colour of the golden bonus.
    static constexpr engine::Color kGold{1, 0.85f, 0, 1};

    /// Names of the pieces whose entrance the marble has passed and whose exit it has not yet.
    std::array<std::string, kListSize> bList;
    /// Points per pass of a piece that has no placed-piece behaviour.
    double basePoints = 1;
    /// While above 0, piece entrances are not registered.
    float pointCooldown = 0;
    /// The point cooldown each registered entrance sets.
    float pointCooldownDefault = 0.25f;
    /// Content path of the upward earning pop-up.
    std::string ParticleSpawnerPath = "Shared/ParticleSpawner";
    /// Content path of the goal pop-up.
    std::string ParticleSpawnerDownPath = "Shared/ParticleSpawnerDown";
    /// The pop-up templates, loaded at start-up (nullptr when they did not load).
    const engine::Template* ParticleSpawner = nullptr;
    const engine::Template* ParticleSpawnerDown = nullptr;
    /// The pop-up created last.
    engine::Ref<tumblewick::ParticleSpawner> pSpawn;
    /// Passed one bonus piece: gold eyes, particles playing.
    bool bonusHit = false;
    /// Passed bonus pieces twice: gold body, trails, and piece points count double.
    bool fullBonus = false;
    /// The wallet on the main camera's object, taken at start-up.
    engine::Ref<Wallet> wallet;
    /// Earning pop-ups are shown.
    bool showPops = true;
    /// Pieces scored so far, capped below twice the pieces on the field.
    double piecesPassed = 0;
    /// Sum of the piece points scored so far.
    double accumulatedPoints = 0;
    /// The goal payout has not been made yet.
    bool canEarn = true;
    /// Content path of the name-tag template.
    std::string twitchText;
    /// The name tag created by TwitchUser.
    engine::Ref<engine::GameObject> go;

    // --- Operations ----------------------------------------------------------------------------

    /// Event PopUpToggler.
    void TogglePopUp(bool toggle) { showPops = toggle; }
    /// Sets the dispenser.
    void SetSpawner(BallSpawnerScript* bsScript);
    /// Colours the body sprite (a random colour instead when random marble colours are on).
    void SetMarbleColor(engine::Color col);
    /// Colours the eye sprite (a random colour instead when random marble colours are on).
    void SetEyeColor(engine::Color col);
    /// Points per pass of a piece: its placed-piece behaviour's, else basePoints.
    double GetPoints(const engine::GameObject& theSlide) const;
    /// basePoints.
    double GetBasePoints() const { return basePoints; }
    /// Credits points scored at a piece and shows an upward pop-up.
    void addPoints(double points);
    /// Credits the goal payout and shows the goal pop-up; altPop is not used.
    void addPoints(double points, bool altPop);
    /// Creates an upward earning pop-up showing text, when pop-ups are shown.
    void PopUp(const std::string& text);
    /// Creates a goal pop-up showing text that stays where it was created.
    void PopDown(const std::string& text);
    /// The golden bonus's first stage: start the particles.
    void Starticle();
    /// The second stage: the particles leave trails.
    void Endicle();
    /// Attaches a name tag showing userName, slightly tilted.
    void TwitchUser(const std::string& userName);

    TheBall() : RollingMarble(kMarbleLayer) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    /// Pieces on the field, as the goal payout and the lap count measure them.
    double PiecesOnField();
    void TakeColours();
    void EnterGoal();
    void RegisterEntrance(const engine::GameObject& entered);
    void ScoreExit(engine::GameObject& piece);
    void Credit(double points, bool goal);
    engine::GameObject* ShowPopUp(const engine::Template* tmpl, const std::string& text);
    engine::Color RandomOr(engine::Color col);

    engine::Ref<ColorScript> colorScript_;
};

}  // namespace tumblewick
