#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A secret (a login token) held in memory only as long as needed: wiped when replaced, moved
/// from or destroyed, so no copy lingers in freed memory. Never log or show View().
class SecretText {
public:
    SecretText() = default;
    /// Takes text over and wipes the caller's copy.
    explicit SecretText(std::string& text);
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { Wipe(); }

    /// The secret, for the one place it is sent.
    std::string_view View() const { return text_; }
    /// Whether it holds nothing.
    bool Empty() const { return text_.empty(); }
    /// Overwrites the secret's bytes and empties it.
    void Wipe();

private:
    std::string text_;
};

/// Overwrites text's bytes in a way the optimiser keeps, then empties it.
void WipeText(std::string& text);

}  // namespace engine
