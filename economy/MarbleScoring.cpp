/*
 * Pure formulas for a marble's points, from a single piece to the goal payout.
 */
#include "economy/MarbleScoring.h"

#include <cmath>

namespace tumblewick {

double PointsPerPass(double basePoints, double level) {
    return basePoints * level * level;
}

double PiecePoints(double pointsPerPass, bool fullBonus, double goldFactor) {
    return fullBonus ? pointsPerPass * goldFactor : pointsPerPass;
}

double PiecesPassedAfterOneMore(double piecesPassed, double piecesOnField) {
    // On 5 pieces the count stops at 9, where GoalPayout still pays (1 - 4/5) * 2 = 0.4 times the
    // points; at 10 it would pay nothing.
    return piecesPassed < 2 * piecesOnField - 1 ? piecesPassed + 1 : piecesPassed;
}

double GoalPayout(double accumulatedPoints, double piecesPassed, double piecesOnField) {
    if (!(piecesOnField > 0)) return 0;
    return accumulatedPoints * ((1 - std::fabs(piecesOnField - piecesPassed) / piecesOnField) * 2);
}

double CreditablePoints(double points) {
    return points < 0 ? 1 : points;
}

}  // namespace tumblewick
