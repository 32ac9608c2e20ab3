/*
 * Splits one raw chat line front to back with a shrinking string_view, copying the pieces into a
 * ChatLine that does not depend on the caller's buffer.
 */
#include "races/ChatLine.h"

namespace tumblewick {

namespace {

/// Cuts the next space-separated word off the front of rest.
std::string_view TakeWord(std::string_view& rest) {
    const size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    // Without a space the word is all that remains, and npos must not reach remove_prefix, whose
    // count may not exceed the length.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return word;
}

}  // namespace

std::string_view ChatLine::Nick() const {
    const size_t bang = prefix.find('!');
    if (bang == std::string::npos || bang == 0) return {};
    // The view points into prefix, so it is valid only while prefix lives unchanged.
    return std::string_view(prefix).substr(0, bang);
}

std::string_view ChatLine::Param(size_t i) const {
    return i < params.size() ? std::string_view(params[i]) : std::string_view();
}

std::optional<ChatLine> ParseChatLine(std::string_view line) {
    ChatLine parsed;
    std::string_view rest = line;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '@') {
        rest.remove_prefix(1);
        parsed.tags = TakeWord(rest);
    }
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
        parsed.prefix = TakeWord(rest);
    }
    parsed.command = TakeWord(rest);
    if (parsed.command.empty()) return std::nullopt;
    while (!rest.empty()) {
        // "#c :hi: all" gives "#c" and then "hi: all", since a leading colon takes the rest with
        // its spaces.
        if (rest.front() == ':') {
            parsed.params.emplace_back(rest.substr(1));
            break;
        }
        parsed.params.emplace_back(TakeWord(rest));
    }
    return parsed;
}

}  // namespace tumblewick
