#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/math/Vec.h"
#include "engine/scene/ObjectSlots.h"
#include "persistence/PieceData.h"

namespace engine {
class Component;
class GameObject;
class Toggle;
}  // namespace engine

namespace tumblewick {

/// The content path of the golden bonus piece's template.
inline constexpr const char* kBonusTemplate = "Bonus/Bonus";
/// The tag on the root of every bonus piece.
inline constexpr const char* kBonusTag = "bonusTag";
/// Candidates a search tries before it gives up on a crowded field.
inline constexpr int kBonusCandidates = 60;
/// The gold both bonus pieces are painted in, main and shade alike.
inline constexpr engine::Color kBonusGold{1, 0.85f, 0, 1};

/// Two spots for the bonus pieces. A spot still at the origin was never found; that is also
/// where its piece then stands.
struct BonusSpots {
    /// The first spot found.
    engine::Vec3 first;
    /// The second spot found.
    engine::Vec3 second;
    /// Both spots were found.
    bool found = false;
};

/// Tries up to attempts candidates from nextCandidate, in order. A candidate closer than
/// distance (in x and y) to any piece is passed over; the first one kept becomes the first spot,
/// unless it lies at the origin, which counts as unset; a later one becomes the second spot once
/// it lies farther than distance from the first, and the search ends.
BonusSpots SearchBonusSpots(std::span<const PieceData> pieces, float distance,
                            const std::function<engine::Vec3()>& nextCandidate,
                            int attempts = kBonusCandidates);

class PieceRegistry;

/// The two golden bonus pieces: the spots they stand on, the timer that moves them once a day,
/// and the options switch that keeps them off the field. The central controller owns one and
/// runs its timer in the late step; the spots and the time of the last move are saved.
class BonusPieces {
public:
    /// What the timer does at one moment.
    enum class TimerStep {
        /// Nothing yet.
        Wait,
        /// The time of the last move was never set: first spots now.
        FirstSpots,
        /// The pieces have stood longer than the timer: they move.
        Move,
    };
    /// The timer's step at now, for a last move at lastEpoch (below 1: never) and a period of
    /// timer seconds. The pieces stay through the whole period and move only once it is past.
    static TimerStep StepAt(int64_t lastEpoch, int64_t now, int timer);

    /// Pieces go into the scene of host; the search keeps clear of the records of registry.
    BonusPieces(engine::Component& host, const PieceRegistry& registry)
        : host_(host), registry_(registry) {}

    /// Epoch seconds of the last move of the bonus pieces; 0 until the first one. Saved.
    int64_t lastBonusEpoch = 0;
    /// Seconds between two moves of the bonus pieces.
    int bonusTimer = 86400;
    /// Least distance of a bonus spot from every placed piece and from the other spot.
    float bonusDistance = 5;
    /// The two current bonus spots. Saved.
    std::array<engine::Vec3, 2> bonusPoses{};
    /// The first and second spot of the last search; the origin when none was found.
    engine::Vec3 b1Pos;
    engine::Vec3 b2Pos;
    /// The two bonus pieces on the field (empty slots when none are).
    std::array<engine::Ref<engine::GameObject>, 2> bonusPieces;
    /// The options switch "Bonus Pieces"; like every switch, checked means on. (The save's
    /// BonusPiecesOn keeps its meaning: true when the pieces are switched off.)
    engine::Ref<engine::Toggle> toggleBonus;

    /// The player switched the bonus pieces off (false without a switch).
    bool BonusPiecesSwitchedOff() const;
    /// Searches two new spots clear of the placed pieces and puts the bonus pieces there.
    void SpawnBonuses();
    /// Puts the bonus pieces at two known spots (loading, the switch); bonusPoses stays.
    void SpawnBonuses(const std::array<engine::Vec3, 2>& poses);
    /// Keeps two new bonus pieces, removing them at once while the switch says off.
    void SetBonusPieces(engine::GameObject& first, engine::GameObject& second);
    /// Removes the two bonus pieces (entering sandbox mode); spots and timer stay.
    void DespawnBonuses();
    /// Applies the switch: the pieces come back at their spots, or go.
    void ApplySwitch();
    /// The late step's bonus timer: the first spots, then a move every bonusTimer seconds.
    void CheckBonusTimer();
    /// Seconds until the next move; negative when it is overdue.
    int64_t GetBonusCountdown() const;

private:
    engine::Component& host_;
    const PieceRegistry& registry_;
};

}  // namespace tumblewick
