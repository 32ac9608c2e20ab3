/*
 * Checks Base64 encoding and decoding against known pairs, and that malformed text is refused with
 * a reason.
 */
#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, KnownTextsEncodeAndDecodeBack) {
    struct Case {
        std::string bytes, text;
    };
    // The last input needs its explicit length 3, or the string would end at the NUL; bytes 00 ff
    // 10 give AP8Q.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{std::string("\0\xff\x10", 3), "AP8Q"}}) {
        EXPECT_EQ(engine::EncodeBase64(c.bytes), c.text);
        EXPECT_EQ(engine::DecodeBase64(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, AnythingButStrictPaddedBase64IsRefusedWithAReason) {
    // The last two use - and _, which belong to the URL-safe alphabet.
    for (const char* text : {"Zg=", "Zm9", "Zm 9v", " Zm9v", "Zm9v\n", "Z=9v", "Zm=v",
                             "====", "Zg==Zm9v", "Zm9-", "Zm9_"}) {
        std::string problem;
        EXPECT_FALSE(engine::DecodeBase64(text, &problem).has_value()) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

}  // namespace
