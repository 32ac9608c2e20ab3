#include "economy/IncomeRate.h"

#include <algorithm>
#include <numeric>

namespace tumblewick {

bool IncomeRate::Advance(double seconds) {
    clock_ += seconds;
    bool ended = false;
    // A long frame ends several seconds at once; its credits fall into the first of them.
    while (clock_ >= 1) {
        clock_ -= 1;
        seconds_[static_cast<size_t>(next_)] = running_;
        running_ = 0;
        next_ = (next_ + 1) % kWindowSeconds;
        counted_ = std::min(counted_ + 1, kWindowSeconds);
        ended = true;
    }
    return ended;
}

double IncomeRate::PerSecond() const {
    if (counted_ == 0) return 0;
    return std::accumulate(seconds_.begin(), seconds_.end(), 0.0) / counted_;
}

}  // namespace tumblewick
