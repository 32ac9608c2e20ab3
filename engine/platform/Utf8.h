#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The text with every byte sequence that is not valid UTF-8 (stray continuation bytes, cut-off
/// or over-long sequences, surrogates, code points past U+10FFFF) replaced by U+FFFD, so text
/// from outside can be drawn and compared without surprises. Valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
