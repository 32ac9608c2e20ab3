#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A linear RGBA colour, each channel in [0, 1].
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// A colour as four bytes, the form pixels are stored and compared in.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
};

/// Hue, saturation and value, each in [0, 1] (hue 0 and 1 are both red).
struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
};

/// Common colours.
namespace colors {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kTransparent{0, 0, 0, 0};
}  // namespace colors

/// Channels clamped to [0, 1] and rounded to bytes.
Color32 ToColor32(Color c);
/// Bytes back to [0, 1] channels.
Color ToColor(Color32 c);

/// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nullopt for anything else.
std::optional<Color> ParseHexColor(std::string_view text);
/// "#RRGGBB", or "#RRGGBBAA" when withAlpha is set; upper-case digits.
std::string ToHexColor(Color c, bool withAlpha = false);

/// Converts RGB to HSV; alpha is dropped. A grey has hue 0 and saturation 0.
Hsv RgbToHsv(Color c);
/// Converts HSV to RGB with the given alpha; hue wraps around, s and v are clamped to [0, 1].
Color HsvToRgb(Hsv hsv, float alpha = 1);

}  // namespace engine
