#pragma once

namespace tumblewick {

/// What one placed piece earns a marble that passes it: the type's base points times the
/// type's upgrade level squared.
double PointsPerPass(double basePoints, double level);

/// What a marble earns for the piece it just left: the piece's points per pass, times the
/// golden bonus factor once the marble has passed both bonus pieces.
double PiecePoints(double pointsPerPass, bool fullBonus, double goldFactor);

/// The marble's count of pieces passed after scoring one more, on a field of piecesOnField
/// placed pieces: it stops at 2 × piecesOnField − 1, so a marble that circles for ever still
/// gets something at the goal.
double PiecesPassedAfterOneMore(double piecesPassed, double piecesOnField);

/// The goal payout of a marble that scored accumulatedPoints over piecesPassed pieces, on a
/// field of piecesOnField placed pieces (dispensers and the goal included): twice the points
/// when it passed as many pieces as lie on the field, falling by 2 / piecesOnField for every
/// piece more or fewer. Nothing on an empty field.
double GoalPayout(double accumulatedPoints, double piecesPassed, double piecesOnField);

/// What a marble hands the wallet for points earned: never less than nothing, a negative
/// amount (a damaged piece's points) becomes a single point.
double CreditablePoints(double points);

}  // namespace tumblewick
