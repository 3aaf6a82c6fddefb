/*
 * Checks the pull reader by what it accepts, refuses and decodes. Most texts go through a helper
 * that skips one value and then demands the end of input, so skipping has to validate as strictly
 * as reading. The other tests read strings, integers and object members directly, and one pins the
 * exact error message.
 */
#include "game/Utils/JsonPullReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

// Skips one whole document, as reading unknown members does.
void SkipDocument(const std::string& text) {
    JsonPullReader json(text);
    json.SkipValue();
    // Without this, "{} {}" would pass, since its first value is valid.
    json.ExpectEnd();
}

TEST(JsonPullReader, AcceptsStrictJson) {
    for (const char* text : {"null", " true ", "-0", "12.5e-3", "\"\"", "[]", "{}", R"([1,[2,{"a":[null]}],"x"])",
                             R"({"a" : 1 , "b":{"c":false}})", "\"\\u00e9\\ud83d\\ude00\\/\\b\\f\\n\\r\\t\"",
                             "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""})
        EXPECT_NO_THROW(SkipDocument(text)) << text;
}

TEST(JsonPullReader, RefusesWhatIsNotJson) {
    const std::string deep(JsonPullReader::MaxDepth + 1, '[');
    // Besides malformed numbers and structure, the list holds lone surrogates and invalid UTF-8:
    // overlong forms, an encoded surrogate, a value above U+10FFFF and a cut-off sequence.
    for (const std::string& text : std::vector<std::string>{"", "nul", "True", "01", "1.", "-", "1e", "+1", ".5", "[1,]", "{\"a\":1,}", "{a:1}", "{\"a\" 1}", "[1 2]",
          "\"open", "\"\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"",
          "\"\xff\"", "\"\xc0\xaf\"", "\"\xe0\x80\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xc3\"",
          "{} {}", "'a'", deep})
        EXPECT_THROW(SkipDocument(text), FormatError) << text;
}

TEST(JsonPullReader, DecodesStringsAndWholeNumbers) {
    JsonPullReader strings("\"a\\\"b\\u00e9\\ud83d\\ude00\"");
    EXPECT_EQ(strings.ReadString(), "a\"b\xc3\xa9\xf0\x9f\x98\x80");

    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // One past either kind of limit gives no value instead of wrapping, and so do "1.0" and "1e2",
    // though both are whole in value.
    const Case cases[] = {
        {"0", 0},
        {"-42", -42},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1e2", std::nullopt},
    };
    for (const auto& c : cases) {
        JsonPullReader json(c.text);
        EXPECT_EQ(json.ReadInteger(), c.value) << c.text;
        // The number is consumed even when it yields no value.
        EXPECT_NO_THROW(json.ExpectEnd()) << c.text;
    }
}

TEST(JsonPullReader, WalksObjectMembersInOrderAndNamesTheOffsetOfAnError) {
    JsonPullReader json(R"({"b":1,"a":{"c":true}})");
    std::vector<std::string> keys;
    json.ReadObject([&](const std::string& key) {
        keys.push_back(key);
        // The callback has to consume the member's value before the reader can go on to the next
        // key.
        json.SkipValue();
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));

    try {
        SkipDocument("[1, x]");
        FAIL();
    } catch (const FormatError& e) {
        // Offsets count from zero: in "[1, x]" the x is at 4.
        EXPECT_STREQ(e.what(), "invalid JSON at offset 4: unexpected character 'x'");
    }
}

}  // namespace
}  // namespace game
