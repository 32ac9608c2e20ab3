#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Uniform random numbers for game logic. Seedable so tests and benchmarks repeat exactly.
class Random {
public:
    explicit Random(uint64_t seed = 0x7475'6d62'6c65ull) : gen_(seed) {}

    /// Reseeds the generator.
    void Seed(uint64_t seed) { gen_.seed(seed); }
    /// A float in [min, max] (both ends included).
    float Range(float min, float max) {
        if (!(max > min)) return min;
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(gen_);
    }
    /// An integer in [min, max): the upper bound is excluded, so Range(0, n) indexes an array.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
