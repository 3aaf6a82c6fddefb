/*
 * Reads JSON text from front to back without building a tree: the caller looks at the next kind
 * with Peek and calls the matching Read method, or SkipValue to pass over it. The methods share
 * the position _at, which moves forward as text is consumed, and the nesting count _depth.
 * Malformed input ends in Fail, which throws FormatError with the current offset. Strings come out
 * as UTF-8, with escapes decoded and raw multi-byte sequences checked.
 */
#include "game/Utils/JsonPullReader.h"

#include <limits>

namespace game {

// Decides from the first character alone and consumes only whitespace, so the value is still there
// for the Read method that follows. A kind is no promise that the value is well formed: "nul"
// peeks as Null and fails in ReadNull.
JsonPullReader::Kind JsonPullReader::Peek() {
    SkipWhitespace();
    if (_at >= _text.size()) Fail("unexpected end of text");
    switch (_text[_at]) {
        case 'n': return Kind::Null;
        case 't':
        case 'f': return Kind::Boolean;
        case '"': return Kind::String;
        case '{': return Kind::Object;
        case '[': return Kind::Array;
        default:
            if (_text[_at] == '-' || (_text[_at] >= '0' && _text[_at] <= '9')) return Kind::Number;
            Fail(std::string("unexpected character '") + _text[_at] + "'");
    }
}

const char* JsonPullReader::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Boolean: return "boolean";
        case Kind::Number: return "number";
        case Kind::String: return "string";
        case Kind::Object: return "object";
        case Kind::Array: return "array";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

void JsonPullReader::ReadNull() {
    SkipWhitespace();
    ExpectWord("null");
}

// Anything that does not start with t must be "false", so other input fails with that word in the
// message.
bool JsonPullReader::ReadBoolean() {
    SkipWhitespace();
    if (_at < _text.size() && _text[_at] == 't') {
        ExpectWord("true");
        return true;
    }
    ExpectWord("false");
    return false;
}

// Consumes a whole number token and returns its value if it is an integer within int64_t. A
// well-formed number with a fraction or exponent, or one out of range, gives nullopt instead of an
// error, with the position past it; 1.0 and 1e3 count as not whole. Bad syntax throws.
std::optional<int64_t> JsonPullReader::ReadInteger() {
    SkipWhitespace();
    auto digit = [&] { return _at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9'; };
    bool negative = TryConsume('-');
    if (!digit()) Fail("a number needs a digit");
    // The magnitude as unsigned, so the most negative value fits; past 64 bits it only counts as too large.
    uint64_t magnitude = 0;
    bool tooLarge = false;
    bool leadingZero = _text[_at] == '0';
    size_t firstDigit = _at;
    while (digit()) {
        auto d = static_cast<uint64_t>(_text[_at++] - '0');
        // Tests before multiplying whether the next digit still fits. With 1844674407370955161 so
        // far, a 5 gives exactly the uint64_t maximum and a 6 is too large. The loop goes on
        // afterwards to consume the remaining digits; the wrapped magnitude is then ignored.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) tooLarge = true;
        magnitude = magnitude * 10 + d;
    }
    // A lone 0 passes, as in 0.5 or -0, while 01 is refused.
    if (leadingZero && _at - firstDigit > 1) Fail("a number may not start with 0");
    bool whole = true;
    if (TryConsume('.')) {
        whole = false;
        if (!digit()) Fail("a fraction needs a digit");
        while (digit()) ++_at;
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        whole = false;
        ++_at;
        if (!TryConsume('+')) TryConsume('-');
        if (!digit()) Fail("an exponent needs a digit");
        while (digit()) ++_at;
    }
    if (!whole || tooLarge) return std::nullopt;
    constexpr auto kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > kLimit + 1) return std::nullopt;
        // A magnitude of 2^63 has no positive int64_t counterpart to negate, so the minimum is
        // returned directly.
        return magnitude == kLimit + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > kLimit) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

// Returns the decoded text without its quotes. Plain ASCII is copied byte by byte, escapes are
// translated, and bytes from 0x80 up go through ReadUtf8Sequence, so the result is well-formed
// UTF-8.
std::string JsonPullReader::ReadString() {
    SkipWhitespace();
    Expect('"');
    std::string out;
    while (true) {
        if (_at >= _text.size()) Fail("unterminated string");
        auto c = static_cast<unsigned char>(_text[_at]);
        if (c == '"') {
            ++_at;
            return out;
        }
        if (c < 0x20) Fail("a control character in a string must be escaped");
        if (c == '\\') {
            ++_at;
            if (_at >= _text.size()) Fail("unterminated string");
            char escaped = _text[_at++];
            switch (escaped) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t codePoint = ReadHex4();
                    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                        if (_text.substr(_at, 2) != "\\u") Fail("a high surrogate must be followed by a low one");
                        _at += 2;
                        uint32_t low = ReadHex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate must be followed by a low one");
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                    } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                        Fail("a low surrogate without a high one");
                    }
                    AppendCodePoint(out, codePoint);
                    break;
                }
                default: Fail(std::string("unknown escape '\\") + escaped + "'");
            }
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++_at;
        } else {
            ReadUtf8Sequence(out);
        }
    }
}

// Passes over one value of any kind by reading and discarding it, so skipped text is checked as
// strictly as text that is used. Nested arrays and objects recurse.
void JsonPullReader::SkipValue() {
    switch (Peek()) {
        case Kind::Null: ReadNull(); return;
        case Kind::Boolean: ReadBoolean(); return;
        case Kind::Number: ReadInteger(); return;
        case Kind::String: ReadString(); return;
        case Kind::Object: ReadObject([&](const std::string&) { SkipValue(); }); return;
        case Kind::Array:
            // Counts this array towards the nesting limit, which bounds the recursion; Leave below
            // pairs with it.
            Enter();
            Expect('[');
            SkipWhitespace();
            // The empty array is settled first, because after this a value must follow both the
            // bracket and each comma. In [1,] the inner SkipValue meets the closing bracket and
            // fails.
            if (!TryConsume(']')) {
                while (true) {
                    SkipValue();
                    SkipWhitespace();
                    if (!TryConsume(',')) break;
                }
                Expect(']');
            }
            Leave();
            return;
    }
}

// Call after the top-level value has been read; trailing whitespace is allowed.
void JsonPullReader::ExpectEnd() {
    SkipWhitespace();
    if (_at != _text.size()) Fail("text after the end of the document");
}

// Does not return, and callers rely on that to go on without a check of their own. The offset is
// the current position, which after an unknown escape or a bad hex digit is one past that
// character.
void JsonPullReader::Fail(const std::string& problem) const {
    throw FormatError("invalid JSON at offset " + std::to_string(_at) + ": " + problem);
}

// Exactly the four whitespace characters JSON allows.
void JsonPullReader::SkipWhitespace() {
    while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r'))
        ++_at;
}

// Does not skip whitespace, so callers do that first where it is allowed. Within a number it is
// not: "- 1" fails.
bool JsonPullReader::TryConsume(char c) {
    if (_at < _text.size() && _text[_at] == c) {
        ++_at;
        return true;
    }
    return false;
}

void JsonPullReader::Expect(char c) {
    if (!TryConsume(c)) Fail(std::string("expected '") + c + "'");
}

// Matches only the word itself; whatever follows it is left for the next read.
void JsonPullReader::ExpectWord(std::string_view word) {
    if (_text.substr(_at, word.size()) != word) Fail("expected " + std::string(word));
    _at += word.size();
}

void JsonPullReader::Enter() {
    // The count is raised before the test, so a depth of exactly MaxDepth is still accepted.
    if (++_depth > MaxDepth) Fail("nested too deeply");
}

uint32_t JsonPullReader::ReadHex4() {
    if (_at + 4 > _text.size()) Fail("a \\u escape needs four hex digits");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        char c = _text[_at++];
        value <<= 4;
        if (c >= '0' && c <= '9') {
            value |= static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value |= static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value |= static_cast<uint32_t>(c - 'A' + 10);
        } else {
            Fail("a \\u escape needs four hex digits");
        }
    }
    return value;
}

// Expects a code point up to U+10FFFF that is no surrogate, which ReadString ensures. The lead
// byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void JsonPullReader::AppendCodePoint(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// One well-formed multi-byte sequence (no overlong forms, no surrogates, nothing past U+10FFFF).
void JsonPullReader::ReadUtf8Sequence(std::string& out) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(_text[i]); };
    unsigned char lead = byte(_at);
    size_t length;
    // Only the second byte's range depends on the lead. After E0 or F0 a smaller value would be an
    // overlong form, after ED a larger one would be a surrogate, and after F4 it would pass
    // U+10FFFF. Leads C0 and C1 could only start overlong forms, so two-byte sequences begin at
    // C2.
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        Fail("invalid UTF-8");
    }
    // Must come before the later bytes are read, since the text may end within the sequence.
    if (_at + length > _text.size()) Fail("invalid UTF-8");
    if (byte(_at + 1) < low || byte(_at + 1) > high) Fail("invalid UTF-8");
    for (size_t i = 2; i < length; ++i)
        if (byte(_at + i) < 0x80 || byte(_at + i) > 0xBF) Fail("invalid UTF-8");
    // The bytes are copied unchanged, and _at moves only now, so a failure above reports the
    // offset of the lead byte.
    out.append(_text.substr(_at, length));
    _at += length;
}

}  // namespace game
