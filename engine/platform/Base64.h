#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Standard padded Base64 ("A-Z a-z 0-9 + /", "=" padding) of bytes.
std::string EncodeBase64(std::string_view bytes);

/// The bytes of standard padded Base64 text, or nothing (with problem set when given) when the
/// text is not exactly that: its length a multiple of 4, only alphabet characters, "=" only as
/// the last one or two. Strict on purpose: a damaged text must not decode to something else.
std::optional<std::string> DecodeBase64(std::string_view text, std::string* problem = nullptr);

}  // namespace engine
