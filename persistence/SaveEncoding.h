#pragma once

#include <string>
#include <string_view>

namespace tumblewick {

/// What a failed analysis or decoding returns.
inline constexpr std::string_view kNullText = "null";
/// What the analysis returns for a text without the "10" header.
inline constexpr std::string_view kBadFormatText = "badformat";
/// Texts shorter than this are never saves.
inline constexpr size_t kShortestEncodedText = 500;

/// The encoded form of a save text: "10003", then Base64 of its bytes, with the first Base64
/// character copied to index 24 and the sixth to index 65.
std::string Encode(std::string_view saveText);

/// Decodes Base64 to the save text; "null" when it is not Base64 of UTF-8 text starting with
/// the separator. When decoding itself fails, *problem (if given) says why.
std::string Decode(std::string_view encoded, std::string* problem = nullptr);

/// Checks and decodes an encoded text, after taking off a leading byte-order mark and trailing
/// line ends: "null" for one shorter than 500 characters, "badformat"
/// without the "10" header, else Decode after taking out the two copied characters (headers
/// "10002" and "10003" only).
std::string saveStringAnalysis(std::string_view saveString, std::string* problem = nullptr);

/// The three 10-character markers of an exported save string.
inline constexpr std::string_view kExportMarker1 = "~twExport1";
inline constexpr std::string_view kExportMarker2 = "~twExport2";
inline constexpr std::string_view kExportMarker3 = "~twExport3";

/// The exported save string: marker 1 inserted at index 75, marker 2 at 456 of the result and
/// marker 3 fifteen characters before the end of that.
std::string AddExportMarkers(std::string encoded);

/// A preview of a save code short enough for one line of the help panel, whatever the code's
/// size: its first characters, "..." and its size ("10003LS09eyJFcG9j... 3.6 KB").
std::string SaveCodePreview(std::string_view code);

/// Whether an imported string is refused as not prepared by the developer: shorter than 500
/// characters, or still carrying marker 2 (near index 456) or marker 3 (near the end).
bool RefusedAsUnprepared(std::string_view imported);

/// The developer's preparation: removes marker 2, then marker 1, then marker 3 where each was
/// inserted. Texts shorter than 475 characters come back unchanged.
std::string StripExportMarkers(std::string text);

}  // namespace tumblewick
