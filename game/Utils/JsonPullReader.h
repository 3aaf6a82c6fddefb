#pragma once
// Reads JSON text value by value, without building a document: the caller asks for what it expects next and
// skips what it does not know. Strict JSON (RFC 8259): strings must be valid UTF-8, nothing may follow the
// top-level value, and nesting deeper than MaxDepth is refused. Every error is a FormatError naming the offset.
// The saved game is read with it because building a whole document first costs more than the rest of a load.
#include "game/Utils/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class JsonPullReader {
public:
    enum class Kind { Null, Boolean, Number, String, Object, Array };
    static constexpr int MaxDepth = 256;

    explicit JsonPullReader(std::string_view text) : _text(text) {}

    // The kind of the next value (whitespace skipped); nothing is consumed.
    Kind Peek();
    static const char* KindName(Kind kind);

    void ReadNull();
    bool ReadBoolean();
    // Consumes a number; none when it is not a whole number within 64 bits.
    std::optional<int64_t> ReadInteger();
    std::string ReadString();
    // Calls onMember(key) for each member in order; onMember must consume the member's value.
    template <class OnMember>
    void ReadObject(OnMember&& onMember) {
        Enter();
        Expect('{');
        SkipWhitespace();
        if (TryConsume('}')) {
            Leave();
            return;
        }
        do {
            SkipWhitespace();
            std::string key = ReadString();
            SkipWhitespace();
            Expect(':');
            onMember(std::as_const(key));
            SkipWhitespace();
        } while (TryConsume(','));
        Expect('}');
        Leave();
    }
    void SkipValue();
    // Only whitespace may follow.
    void ExpectEnd();

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    void SkipWhitespace();
    bool TryConsume(char c);
    void Expect(char c);
    void ExpectWord(std::string_view word);
    void Enter();
    void Leave() { --_depth; }
    void AppendCodePoint(std::string& out, uint32_t codePoint);
    uint32_t ReadHex4();
    void ReadUtf8Sequence(std::string& out);

    std::string_view _text;
    size_t _at = 0;
    int _depth = 0;
};

}  // namespace game
