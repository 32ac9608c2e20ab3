#pragma once

#include <string>

#include "engine/scene/Event.h"
#include "marbles/RollingMarble.h"

namespace tumblewick {

class RaceIntegration;

/// A marble of a local race: it rolls through the pieces exactly like a normal marble, on the
/// race layer, but earns nothing. It carries a name and a name tag, a random body colour, gets a
/// small random spin every 5 to 10 s so the field does not settle, and tells the race controller
/// when it drops into a goal. The Twitch race's marble is one of these that answers to its own
/// controller.
class RaceBall : public RollingMarble {
public:
    /// The layer of race marbles, which meets the track but not the normal marbles.
    static constexpr int kRaceLayer = 24;
    /// The push of Boost, applied once as a force.
    static constexpr float kBoostForce = 500;

    /// Content path of the name-tag template.
    std::string raceText;
    /// The marble's race name.
    std::string raceNameString;
    /// The marble's name tag.
    engine::Ref<engine::GameObject> go;
    /// A boost is available.
    bool canBoost = true;
    /// Boosting does not use up the boost.
    bool spamBoost = false;
    /// Seconds since the last nudge, and until the next (0: draw a new goal).
    float randomTimer = 0;
    float randomTimerGoal = 0;
    /// The race controller, taken at start-up.
    engine::Ref<RaceIntegration> raceIntegration;

    RaceBall();

    /// Names the marble and gives it its name tag.
    void RaceName(const std::string& raceName);
    /// Pushes the marble along its direction of travel, once unless spamBoost.
    void Boost();
    void ToggleSpamBoost() { spamBoost = !spamBoost; }
    /// A random spin, so marbles resting on the track move on.
    void RandomNudge();
    /// Race marbles always take a random body colour; col is not used.
    void SetMarbleColor(engine::Color col);
    void SetEyeColor(engine::Color col);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    /// The event that destroys every marble of this marble's race.
    virtual engine::Event<>& KillEvent() const;
    /// Tells this marble's race that it reached a goal.
    virtual void ReportFinished();
};

}  // namespace tumblewick
