#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/math/Vec.h"
#include "persistence/PieceData.h"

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

}  // namespace tumblewick
