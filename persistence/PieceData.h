#pragma once

#include <cmath>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/resources/JsonRecord.h"

namespace tumblewick {

/// The live record of one placed piece, keyed by its unique object name; also the piece record
/// of saves written before version 1.6.
struct PieceData {
    /// The placed piece's object name: code, "_", catalogue name, "(Clone)", running number.
    std::string Name;
    /// Position on the field.
    engine::Vec3 Position;
    /// Scale; a negative x means the piece is flipped.
    engine::Vec3 Scale{1, 1, 1};
    /// Dispenser: current rate level; wheel: motor state (1 off, 2 on); 1 otherwise.
    int Upgrade1 = 1;
    /// Dispenser: highest rate level; 1 otherwise.
    int Upgrade2 = 1;
    /// Dispenser: marble-limit level; 1 otherwise.
    int Upgrade3 = 1;
    /// A dispenser releases at random intervals.
    bool SpawnRNG = false;
    /// Kept for old saves; never set.
    std::string Style;
    /// The piece's main material colour.
    engine::Color MainColor;
    /// The piece's highlight colour.
    engine::Color HighlightColor;
    /// The piece's shade colour.
    engine::Color ShadeColor;
};
TW_RECORD(PieceData, Name, Position, Scale, Upgrade1, Upgrade2, Upgrade3, SpawnRNG, Style,
          MainColor, HighlightColor, ShadeColor)

/// v rounded to 2 decimals, halves to even (1.125 gives 1.12, 1.375 gives 1.38).
inline double RoundTo2Even(double v) {
    // nearbyint follows the default rounding mode, which is to nearest with ties to even.
    return std::nearbyint(v * 100.0) / 100.0;
}

}  // namespace tumblewick
