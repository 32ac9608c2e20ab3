/*
 * Turns a save text into a printable save code and back, and manages the markers that tell an
 * exported code from one ready to import. Encoding puts a header before the Base64, then plants
 * copies of two of its characters further in; analysis checks those copies and takes them out
 * again before the Base64 is decoded. Export markers go into the finished code behind both copies,
 * so they never move them. Failures come back as the texts "null" or "badformat", not as
 * exceptions.
 */
#include "persistence/SaveEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/platform/Base64.h"
#include "persistence/SaveText.h"

namespace tumblewick {

namespace {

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
// As many characters of a save code as fit the help panel's field beside its size.
constexpr size_t kPreviewCharacters = 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
        // The last byte of the sequence sits at i + extra, so that index must exist. A lone 0xC3
        // at the end has extra 1, which makes i + 1 equal to the size, and is refused.
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = code << 6 | (next & 0x3f);
        }
        // Indexed by the number of continuation bytes, so entry 0 is only a filler. E2 82 AC
        // builds 0x2, 0x82, then 0x20AC, which is at least 0x800 and passes; C0 80 builds 0, below
        // 0x80, and is refused.
        constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

// The whole marker must lie inside the window: with from 445 and length 30, a 10-character marker
// may start at 445 to 465. The size test comes first because substr throws when from is past the
// end.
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
    encoded += engine::EncodeBase64(saveText);
    // Both characters are read before either insertion; '=' is used when the Base64 is too short
    // to have them.
    const char first = encoded.size() > 5 ? encoded[5] : '=';
    const char sixth = encoded.size() > 10 ? encoded[10] : '=';
    InsertAt(encoded, kFirstCopyAt, std::string_view(&first, 1));
    // Index 65 counts the copy already placed at 24, so these two insertions cannot trade places.
    InsertAt(encoded, kSecondCopyAt, std::string_view(&sixth, 1));
    return encoded;
}

std::string Decode(std::string_view encoded, std::string* problem) {
    std::string why;
    std::string text = engine::DecodeBase64(encoded, &why).value_or("");
    if (why.empty() && !IsUtf8(text)) why = "the decoded bytes are not UTF-8 text";
    if (!why.empty()) {
        if (problem) *problem = "not a save code: " + why;
        return std::string(kNullText);
    }
    // A text that decodes but lacks the leading separator gives "null" and leaves *problem
    // untouched.
    if (text.substr(0, 3).find(kSaveSeparator) == std::string::npos) return std::string(kNullText);
    return text;
}

std::string saveStringAnalysis(std::string_view saveString, std::string* problem) {
    // An editor or a copy through another system may add a byte-order mark or a line end; a
    // save code never has either, so they are only wrapping.
    if (saveString.starts_with(kByteOrderMark)) saveString.remove_prefix(kByteOrderMark.size());
    while (saveString.ends_with('\n') || saveString.ends_with('\r')) saveString.remove_suffix(1);
    // Checked after the trimming, so wrapping does not count towards the length. It also
    // guarantees that the fixed indexes up to 65 exist below.
    if (saveString.size() < kShortestEncodedText) return std::string(kNullText);
    if (saveString.substr(0, 2).find("10") == std::string_view::npos)
        return std::string(kBadFormatText);
    std::string s(saveString);
    const std::string_view version = saveString.substr(2, 3);
    if ((version.find("002") != std::string_view::npos ||
         version.find("003") != std::string_view::npos) &&
        s[5] == s[kFirstCopyAt] && s[10] == s[kSecondCopyAt]) {
        // The later copy goes first: erasing index 24 first would move the other copy to 64.
        s.erase(kSecondCopyAt, 1);
        s.erase(kFirstCopyAt, 1);
    }
    return Decode(std::string_view(s).substr(kHeaderLength), problem);
}

std::string AddExportMarkers(std::string encoded) {
    // Each position counts the markers already inserted. A code of 1000 characters grows to 1020
    // after two, so marker 3 starts at 1005 and the result has 1030, which puts that marker inside
    // the last 30 that InLast searches.
    InsertAt(encoded, kMarker1At, kExportMarker1);
    InsertAt(encoded, kMarker2At, kExportMarker2);
    InsertAt(encoded, encoded.size() > kMarker3FromEnd ? encoded.size() - kMarker3FromEnd : 0,
             kExportMarker3);
    return encoded;
}

std::string SaveCodePreview(std::string_view code) {
    // Save codes are ASCII, so the cut falls between characters; a broken save kept for
    // export may not be, so the cut backs off to the start of a character.
    size_t cut = std::min(code.size(), kPreviewCharacters);
    while (cut > 0 && cut < code.size() && (static_cast<unsigned char>(code[cut]) & 0xc0) == 0x80)
        --cut;
    std::string preview(code.substr(0, cut));
    if (cut == code.size()) return preview;
    char size[32];
    const double kb = static_cast<double>(code.size()) / 1024;
    // One decimal is kept below 10 of a unit: 3686 characters give "3.6 KB", 20480 give "20 KB"
    // and 2621440 give "2.5 MB".
    if (kb < 1024)
        std::snprintf(size, sizeof size, kb < 10 ? "%.1f KB" : "%.0f KB", kb);
    else
        std::snprintf(size, sizeof size, kb < 10240 ? "%.1f MB" : "%.0f MB", kb / 1024);
    return preview + "... " + size;
}

bool RefusedAsUnprepared(std::string_view imported) {
    return imported.size() < kShortestEncodedText ||
           Within(imported, kMarker2Window, kMarkerWindow, kExportMarker2) ||
           InLast(imported, kMarkerWindow, kExportMarker3);
}

std::string StripExportMarkers(std::string text) {
    // 475 is where the window for marker 2 ends (445 + 30), so that window lies wholly inside any
    // text that gets past here.
    if (text.size() < kShortestStrippable) return text;
    if (Within(text, kMarker2Window, kMarkerWindow, kExportMarker2))
        RemoveFirst(text, kExportMarker2);
    if (Within(text, kMarker1Window, kMarkerWindow, kExportMarker1))
        RemoveFirst(text, kExportMarker1);
    if (InLast(text, kMarkerWindow, kExportMarker3)) RemoveFirst(text, kExportMarker3);
    return text;
}

}  // namespace tumblewick
