/*
 * Converts colours between float channels, bytes, hex text and HSV. Hex text passes through
 * Color32 in both directions, so it carries 8 bits per channel, and "#ff8000" parses and prints
 * back as "#FF8000".
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamping first keeps the cast in range. Rounding to nearest turns 0.5 into 127.5 and then 128,
// and lets a byte survive ToColor and back.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color32 ToColor32(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha stays 255 for the 7-character form. As i runs 1, 3, 5, 7, i / 2 selects slots 0 to 3;
    // the digits "80" give 8 * 16 + 0 = 128.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return ToColor(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string ToHexColor(Color c, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Color32 b = ToColor32(c);
    std::string out = "#";
    for (uint8_t v : {b.r, b.g, b.b, b.a}) {
        if (out.size() == 7 && !withAlpha) break;
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

Hsv RgbToHsv(Color c) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    float delta = maxC - minC;
    Hsv out{0, 0, maxC};
    // Black and greys leave here, so neither division below can divide by zero.
    if (maxC <= 0 || delta <= 0) return out;
    out.s = delta / maxC;
    float h;
    if (maxC == c.r)
        h = (c.g - c.b) / delta;
    else if (maxC == c.g)
        h = 2 + (c.b - c.r) / delta;
    else
        h = 4 + (c.r - c.g) / delta;
    h /= 6;
    // Only the red case can be negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps to
    // 0.917.
    out.h = h < 0 ? h + 1 : h;
    return out;
}

Color HsvToRgb(Hsv hsv, float alpha) {
    float h = hsv.h - std::floor(hsv.h);
    float s = std::clamp(hsv.s, 0.0f, 1.0f);
    float v = std::clamp(hsv.v, 0.0f, 1.0f);
    float sector = h * 6;
    // A tiny negative hue can round up to h = 1 and sector 6; the modulo turns that into sector 0,
    // which is red as well.
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

}  // namespace engine
