#include "persistence/SaveEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "persistence/SaveText.h"

namespace tumblewick {

namespace {

// Base64 is small and fixed; a strict hand-written decoder tells a damaged save apart from a
// good one, where lenient library decoders skip stray characters.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kHeader = "10003";
constexpr size_t kHeaderLength = 5;
constexpr size_t kFirstCopyAt = 24;
constexpr size_t kSecondCopyAt = 65;
constexpr size_t kMarker1At = 75;
constexpr size_t kMarker2At = 456;
constexpr size_t kMarker3FromEnd = 15;
constexpr size_t kMarkerWindow = 30;
constexpr size_t kMarker1Window = 60;
constexpr size_t kMarker2Window = 445;
constexpr size_t kShortestStrippable = 475;

constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecodeTable = DecodeTable();

std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

// The bytes, or "" with problem set when the text is not padded standard Base64.
std::string FromBase64(std::string_view text, std::string& problem) {
    if (text.size() % 4 != 0) {
        problem = "the length " + std::to_string(text.size()) + " is not a multiple of 4";
        return {};
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t padding =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t chunk = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const int8_t value = k >= 4 - padding ? 0 : kDecodeTable[static_cast<unsigned char>(c)];
            if (value < 0) {
                problem = "character " + std::to_string(i + k) + " is not a Base64 character";
                return {};
            }
            chunk = chunk << 6 | static_cast<uint32_t>(value);
        }
        out += static_cast<char>(chunk >> 16);
        if (padding < 2) out += static_cast<char>((chunk >> 8) & 0xff);
        if (padding < 1) out += static_cast<char>(chunk & 0xff);
    }
    return out;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        size_t extra;
        uint32_t code;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xe0) == 0xc0) {
            extra = 1;
            code = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            extra = 2;
            code = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            extra = 3;
            code = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = code << 6 | (next & 0x3f);
        }
        constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

bool Within(std::string_view text, size_t from, size_t length, std::string_view marker) {
    return from < text.size() && text.substr(from, length).find(marker) != std::string_view::npos;
}

bool InLast(std::string_view text, size_t length, std::string_view marker) {
    return Within(text, text.size() > length ? text.size() - length : 0, length, marker);
}

void RemoveFirst(std::string& text, std::string_view marker) {
    if (size_t at = text.find(marker); at != std::string::npos) text.erase(at, marker.size());
}

void InsertAt(std::string& text, size_t at, std::string_view what) {
    text.insert(std::min(at, text.size()), what);
}

}  // namespace

std::string Encode(std::string_view saveText) {
    std::string encoded(kHeader);
    encoded += ToBase64(saveText);
    const char first = encoded.size() > 5 ? encoded[5] : '=';
    const char sixth = encoded.size() > 10 ? encoded[10] : '=';
    InsertAt(encoded, kFirstCopyAt, std::string_view(&first, 1));
    InsertAt(encoded, kSecondCopyAt, std::string_view(&sixth, 1));
    return encoded;
}

std::string Decode(std::string_view encoded, std::string* problem) {
    std::string why;
    std::string text = FromBase64(encoded, why);
    if (why.empty() && !IsUtf8(text)) why = "the decoded bytes are not UTF-8 text";
    if (!why.empty()) {
        if (problem) *problem = "not a save code: " + why;
        return std::string(kNullText);
    }
    if (text.substr(0, 3).find(kSaveSeparator) == std::string::npos) return std::string(kNullText);
    return text;
}

std::string saveStringAnalysis(std::string_view saveString, std::string* problem) {
    if (saveString.size() < kShortestEncodedText) return std::string(kNullText);
    if (saveString.substr(0, 2).find("10") == std::string_view::npos)
        return std::string(kBadFormatText);
    std::string s(saveString);
    const std::string_view version = saveString.substr(2, 3);
    if ((version.find("002") != std::string_view::npos ||
         version.find("003") != std::string_view::npos) &&
        s[5] == s[kFirstCopyAt] && s[10] == s[kSecondCopyAt]) {
        s.erase(kSecondCopyAt, 1);
        s.erase(kFirstCopyAt, 1);
    }
    return Decode(std::string_view(s).substr(kHeaderLength), problem);
}

std::string AddExportMarkers(std::string encoded) {
    InsertAt(encoded, kMarker1At, kExportMarker1);
    InsertAt(encoded, kMarker2At, kExportMarker2);
    InsertAt(encoded, encoded.size() > kMarker3FromEnd ? encoded.size() - kMarker3FromEnd : 0,
             kExportMarker3);
    return encoded;
}

bool RefusedAsUnprepared(std::string_view imported) {
    return imported.size() < kShortestEncodedText ||
           Within(imported, kMarker2Window, kMarkerWindow, kExportMarker2) ||
           InLast(imported, kMarkerWindow, kExportMarker3);
}

std::string StripExportMarkers(std::string text) {
    if (text.size() < kShortestStrippable) return text;
    if (Within(text, kMarker2Window, kMarkerWindow, kExportMarker2))
        RemoveFirst(text, kExportMarker2);
    if (Within(text, kMarker1Window, kMarkerWindow, kExportMarker1))
        RemoveFirst(text, kExportMarker1);
    if (InLast(text, kMarkerWindow, kExportMarker3)) RemoveFirst(text, kExportMarker3);
    return text;
}

}  // namespace tumblewick
