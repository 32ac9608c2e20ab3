#pragma once

#include <array>

namespace tumblewick {

/// What the wallet really credited per second, over the last whole seconds: the figure of the
/// "/s" line. It counts from the first second with a piece on the field, so the line is right
/// from the start of a run instead of climbing from $0 up a smoothed average.
class IncomeRate {
public:
    /// Seconds the figure looks back over: long enough that a goal payout does not make the
    /// line jump about, short enough that a new piece shows within a few seconds.
    static constexpr int kWindowSeconds = 10;

    /// Counts points just credited.
    void Credit(double points) { running_ += points; }
    /// Moves the clock on; true when a whole second ended, so PerSecond has a new value.
    bool Advance(double seconds);
    /// Points credited per second over the whole seconds of the window counted so far; 0
    /// before the first second has ended.
    double PerSecond() const;
    /// Forgets everything counted: the next second is the first again.
    void Reset() { *this = IncomeRate(); }

private:
    std::array<double, kWindowSeconds> seconds_{};
    int counted_ = 0;
    int next_ = 0;
    double running_ = 0;
    double clock_ = 0;
};

}  // namespace tumblewick
