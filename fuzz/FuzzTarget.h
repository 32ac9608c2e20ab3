#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A fuzz target is one function over arbitrary bytes that must return without crashing,
// hanging or tripping a sanitizer. `make fuzz` builds each into its own libFuzzer executable;
// the ordinary builds link them all into fuzz_replay, which runs each over its corpus as a test.
//
//     TW_FUZZ_TARGET(script) { engine::ParseScript(input); }

namespace fuzz {

using Target = void (*)(std::string_view input);

/// Registers a target for fuzz_replay; returns true so that it can initialise a static.
bool Register(const char* name, Target target);
/// The registered target of that name, or nullptr.
Target Find(std::string_view name);

}  // namespace fuzz

#ifdef TUMBLEWICK_LIBFUZZER
#define TW_FUZZ_TARGET(name)                                                            \
    static void FuzzTarget_##name(std::string_view input);                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {           \
        FuzzTarget_##name(std::string_view(reinterpret_cast<const char*>(data), size)); \
        return 0;                                                                       \
    }                                                                                   \
    static void FuzzTarget_##name(std::string_view input)
#else
#define TW_FUZZ_TARGET(name)                               \
    static void FuzzTarget_##name(std::string_view input); \
    [[maybe_unused]] static const bool registered_##name = \
        fuzz::Register(#name, FuzzTarget_##name);          \
    static void FuzzTarget_##name(std::string_view input)
#endif

/// Stops the run with a message when a property of the code under test does not hold, so the
/// fuzzer keeps the input that broke it.
#define TW_FUZZ_CHECK(condition)                                      \
    do {                                                              \
        if (!(condition)) fuzz::Fail(__FILE__, __LINE__, #condition); \
    } while (false)

namespace fuzz {
[[noreturn]] void Fail(const char* file, int line, const char* what);
}  // namespace fuzz
