/*
 * Picks two spots for bonus pieces by drawing candidates from a callback and keeping those clear
 * of the placed pieces.
 */
#include "core/BonusPieces.h"

namespace tumblewick {

namespace {

// With no pieces, every candidate is clear.
bool ClearOfPieces(engine::Vec3 candidate, std::span<const PieceData> pieces, float distance) {
    for (const PieceData& piece : pieces)
        if ((candidate.xy() - piece.Position.xy()).Length() < distance) return false;
    return true;
}

}  // namespace

BonusSpots SearchBonusSpots(std::span<const PieceData> pieces, float distance,
                            const std::function<engine::Vec3()>& nextCandidate, int attempts) {
    const engine::Vec3 unset;
    BonusSpots spots;
    for (int i = 0; i < attempts && !spots.found; ++i) {
        engine::Vec3 candidate = nextCandidate();
        if (!ClearOfPieces(candidate, pieces, distance)) continue;
        // At distance 2, a candidate exactly 2 from a piece passes, but one exactly 2 from the
        // first spot does not.
        if (spots.first == unset) {
            spots.first = candidate;
        } else if ((candidate - spots.first).Length() > distance) {
            spots.second = candidate;
            spots.found = true;
        }
    }
    return spots;
}

}  // namespace tumblewick
