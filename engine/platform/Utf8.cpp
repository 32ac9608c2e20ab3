/*
 * Walks the text left to right, asking at each position for the length of a valid sequence and
 * emitting either those bytes or one replacement character.
 */
#include "engine/platform/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// The length of the valid sequence starting at text[at], or 0 when none starts there.
size_t ValidSequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t codePoint = 0;
    // C0 and C1 could only start over-long forms, so leaving them out here spares the later check
    // a two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must precede the loop, which reads length - 1 bytes past the lead.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, below 0x800, so it is rejected.
    const bool overLong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overLong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = ValidSequenceLength(text, at);
        if (length == 0) {
            valid += kReplacement;
            // Skips a single byte so that a valid character after a broken lead survives: E2 41
            // gives U+FFFD, then "A".
            ++at;
        } else {
            valid.append(text.substr(at, length));
            at += length;
        }
    }
    return valid;
}

}  // namespace engine
