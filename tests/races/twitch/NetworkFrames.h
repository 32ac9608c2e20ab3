#pragma once

#include <chrono>
#include <thread>

namespace twitch_test {

/// Runs frame, a little real time apart so the network can answer, until done holds or ten
/// real seconds pass; whether done came to hold.
template <typename Frame, typename Done>
bool FramesUntil(Frame frame, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace twitch_test
