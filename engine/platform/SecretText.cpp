/*
 * Hands secrets over by copying the bytes, then overwriting the source's whole buffer.
 */
#include "engine/platform/SecretText.h"

#include <openssl/crypto.h>

#include <utility>

namespace engine {

void WipeText(std::string& text) {
    // Capacity, not size: a longer earlier value can leave bytes past the end.
    OPENSSL_cleanse(text.data(), text.capacity());
    text.clear();
}

SecretText::SecretText(std::string& text) {
    text_.reserve(text.size());
    text_.assign(text);
    WipeText(text);
}

SecretText::SecretText(SecretText&& other) noexcept {
    // Copies because a string move may leave short text in the source's inline buffer.
    text_.reserve(other.text_.size());
    text_.assign(other.text_);
    other.Wipe();
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        Wipe();
        text_.reserve(other.text_.size());
        text_.assign(other.text_);
        other.Wipe();
    }
    return *this;
}

void SecretText::Wipe() {
    WipeText(text_);
}

}  // namespace engine
