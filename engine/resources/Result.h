#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

/// The error half of a Result: a message for the log, naming what went wrong and where.
struct Failure {
    std::string message;
};

/// A value or the message of why there is none. Loading code returns these instead of throwing,
/// so a bad content file is a logged line, never a crash.
template <class T>
class [[nodiscard]] Result {
public:
    /// A success holding value.
    Result(T value) : value_(std::move(value)) {}
    /// A failure with the given message.
    Result(Failure failure) : error_(std::move(failure.message)) {}

    /// Whether there is a value.
    bool ok() const { return value_.has_value(); }
    /// Same as ok().
    explicit operator bool() const { return ok(); }

    /// The value. @warning Only valid when ok(), as are the accessors below.
    const T& value() const& { return *value_; }
    /// The value, to change or move from.
    T& value() & { return *value_; }
    /// The value, moved out.
    T&& value() && { return std::move(*value_); }
    /// The value.
    const T& operator*() const& { return *value_; }
    /// The value, to change or move from.
    T& operator*() & { return *value_; }
    /// A member of the value.
    const T* operator->() const { return &*value_; }
    /// A member of the value, to change.
    T* operator->() { return &*value_; }

    /// Why there is no value; empty on success.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
