/*
 * Converts bytes to padded Base64 and back through OpenSSL's block functions, adding what those
 * leave to the caller: buffer sizes, a strict check of the text and removal of the padding bytes.
 */
#include "engine/platform/Base64.h"

#include <openssl/evp.h>

#include <cctype>

namespace engine {

namespace {

bool IsAlphabet(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
}

std::optional<std::string> Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    // Each started group of 3 bytes becomes 4 characters, plus one for the NUL that
    // EVP_EncodeBlock appends: 4 bytes need 9, and the resize keeps 8.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text, std::string* problem) {
    // OpenSSL's block decoder skips surrounding white space and says nothing of where the
    // padding was, so the shape is checked here first.
    if (text.size() % 4 != 0)
        return Refuse(problem,
                      "the length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // A non-empty text has at least 4 characters by now, so the index is valid. A third "=" is not
    // counted and fails the alphabet check below.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i + padding < text.size(); ++i)
        if (!IsAlphabet(text[i]))
            return Refuse(problem, "character " + std::to_string(i) + " is not a Base64 character");
    std::string out(text.size() / 4 * 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) return Refuse(problem, "the text is not Base64");
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, and taking off 2
    // leaves the single "M".
    out.resize(static_cast<size_t>(decoded) - padding);
    return out;
}

}  // namespace engine
