#pragma once

#include <span>
#include <string_view>

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

/// One clip the game plays: its content name (under SFX/) and how to make it.
struct Effect {
    std::string_view name;
    Samples (*make)();
    /// Played as a loop: kept as 16-bit WAV, since lossy coding blurs the loop point.
    bool loops = false;
    /// A music track: long, so it is kept as Ogg Vorbis at a lower quality; its loop is made
    /// seamless in the signal itself.
    bool music = false;
};

/// Every effect clip and music track of the game, in the order they are written.
std::span<const Effect> Effects();

}  // namespace sfxgen
