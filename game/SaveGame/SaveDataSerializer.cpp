/*
 * Turns a SaveData tree into compact JSON text and back. The Members overloads name the fields of
 * each record once, and both directions walk them: Writer appends a field as it is visited, while
 * Reader goes through the keys in the text and, for each key, runs Members with a MemberMatcher
 * that picks the field of that name. The type of a field selects its branch at compile time, and
 * nested records and dictionaries recurse through Record. A failed read travels up as a
 * ReadFailure that gathers its path, which Read turns into a FormatError.
 */
#include "game/SaveGame/SaveDataSerializer.h"

#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"
#include "game/Utils/JsonPullReader.h"

#include "engine/core/FieldVisitor.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace game {

namespace {

using Json = engine::Json;

// ---- the members of each record, in the order they are written ---------------------------------------------

template <class V>
void Members(V& v, UnlockableObjectData& r) {
    // These strings are the keys in the file: after a rename the reader would skip values stored
    // under the old name and leave the field as the constructor set it.
    v("MarketIdentity", r.MarketIdentity);
    v("IsUnlockable", r.IsUnlockable);
    v("UnlockMoneyLeft", r.UnlockMoneyLeft);
    v("IsUnlocked", r.IsUnlocked);
    v("ArrowIndicatorAlreadyShown", r.ArrowIndicatorAlreadyShown);
}

template <class V>
void Members(V& v, MarketShelfData& r) {
    v("CurrentStock", r.CurrentStock);
    // The cast selects the overload for the base record; passing r itself would choose this
    // overload again and recurse without end.
    Members(v, static_cast<UnlockableObjectData&>(r));
}

template <class V>
void Members(V& v, MarketGeneratorData& r) {
    v("CurrentTier", r.CurrentTier);
    v("IsNotificationActive", r.IsNotificationActive);
    Members(v, static_cast<UnlockableObjectData&>(r));
}

template <class V>
void Members(V& v, MarketAssistantData& r) {
    v("CurrentTier", r.CurrentTier);
    v("IsNotificationActive", r.IsNotificationActive);
    Members(v, static_cast<UnlockableObjectData&>(r));
}

template <class V>
void Members(V& v, MarketCashRegisterData& r) {
    v("CurrentMoney", r.CurrentMoney);
    Members(v, static_cast<UnlockableObjectData&>(r));
}

// Flags, numbers, nested records and dictionaries each land in the branch that Writer::WriteValue
// and Reader::Value keep for their type, so a field of a new type needs a branch in both.
template <class V>
void Members(V& v, MarketData& r) {
    v("NextMarketData", r.NextMarketData);
    v("IsUnlocked", r.IsUnlocked);
    v("IsRevealed", r.IsRevealed);
    v("CustomersSpawnerUnlocked", r.CustomersSpawnerUnlocked);
    v("CurrentRank", r.CurrentRank);
    v("CashRegisterData", r.CashRegisterData);
    v("AssistantsData", r.AssistantsData);
    v("GeneratorsData", r.GeneratorsData);
    v("ShelvesData", r.ShelvesData);
    v("NextTimeToCollectIncome", r.NextTimeToCollectIncome);
    v("MarketRewardClaimed", r.MarketRewardClaimed);
}

template <class V>
void Members(V& v, PlayerData& r) {
    v("CurrentMoney", r.CurrentMoney);
    v("CurrentGems", r.CurrentGems);
    v("CurrentAdTickets", r.CurrentAdTickets);
    v("CurrentTier", r.CurrentTier);
    v("IsNotificationActive", r.IsNotificationActive);
    v("EquippedHat", r.EquippedHat);
    v("EquippedSkin", r.EquippedSkin);
}

template <class V>
void Members(V& v, SettingsData& r) {
    v("VibrationEnabled", r.VibrationEnabled);
    v("SoundEffectsEnabled", r.SoundEffectsEnabled);
    v("MusicEnabled", r.MusicEnabled);
    v("PrivacyPolicyShown", r.PrivacyPolicyShown);
    v("PrivacyPolicyAccepted", r.PrivacyPolicyAccepted);
}

template <class V>
void Members(V& v, CustomizationItemData& r) {
    v("Id", r.Id);
    v("IsOwned", r.IsOwned);
    v("CurrentProgress", r.CurrentProgress);
}

template <class V>
void Members(V& v, SaveData& r) {
    v("SessionCount", r.SessionCount);
    v("JoystickFTUEDone", r.JoystickFTUEDone);
    v("UpgradeScreenFTUEInProgress", r.UpgradeScreenFTUEInProgress);
    v("UpgradeScreenFTUEDone", r.UpgradeScreenFTUEDone);
    v("MarketsFTUEInProgress", r.MarketsFTUEInProgress);
    v("MarketsFTUEDone", r.MarketsFTUEDone);
    v("FTUEInProgress", r.FTUEInProgress);
    v("CurrentMarket", r.CurrentMarket);
    v("Player", r.Player);
    v("Markets", r.Markets);
    v("Settings", r.Settings);
    v("CustomizationItems", r.CustomizationItems);
}

// A dictionary member: an optional map of shared records.
template <class T>
struct RecordMap : std::false_type {};
// Key and Record give the reader the types it needs to build an entry. Both directions test this
// before their last branch, which takes whatever is left to be a shared record.
template <class K, class R>
struct RecordMap<std::optional<OrderedMap<K, std::shared_ptr<R>>>> : std::true_type {
    using Key = K;
    using Record = R;
};

// ---- writing -------------------------------------------------------------------------------------------------

// Appends the compact text directly: the save is written whole at every save, so no document tree is built.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    template <class T>
    void operator()(const char* name, T& value) {
        if (!_first) _out += ',';
        _first = false;
        _out += '"';
        _out += name;
        _out += "\":";
        WriteValue(value);
    }

    template <class R>
    void Record(R& record) {
        _out += '{';
        // A nested object gets its own Writer on the same text, so its comma flag starts afresh
        // even when the outer object is already at its third member.
        Writer members(_out);
        Members(members, record);
        _out += '}';
    }

private:
    void Number(int64_t value) {
        char digits[24];
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 leave room
        // and the conversion cannot fail. to_chars adds no terminator, hence the append up to end.
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        _out.append(digits, end);
    }
    // Strings go through the JSON library's escaping, which also keeps the text valid UTF-8.
    void String(const std::string& text) { _out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

    // JSON allows only strings as keys, so an enum key is quoted even when it has no name and goes
    // through KeyText.
    template <class K>
    void Key(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            if (auto name = TryGetEnumName(key)) {
                _out += '"';
                _out += *name;
                _out += '"';
            } else {
                String(KeyText(key));
            }
        } else {
            String(key);
        }
    }

    template <class T>
    void WriteValue(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int32_t>) {
            Number(value);
        } else if constexpr (std::is_enum_v<T>) {
            // Written by number, so renaming an enumerator leaves these values readable, while
            // renumbering it would change what a saved value means. Dictionary keys work the other
            // way round: they depend on the name.
            Number(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (value) {
                String(*value);
            } else {
                _out += "null";
            }
        } else if constexpr (std::is_same_v<T, DateTime>) {
            _out += '"';
            _out += value.ToIsoString();
            _out += '"';
        } else if constexpr (RecordMap<T>::value) {
            if (!value) {
                _out += "null";
                return;
            }
            _out += '{';
            bool first = true;
            for (auto& [key, record] : *value) {
                if (!first) _out += ',';
                first = false;
                Key(key);
                _out += ':';
                // The entry is dereferenced without a test, so a dictionary must hold no null
                // record; the reader refuses a null entry as well.
                Record(*record);
            }
            _out += '}';
        } else {  // shared record
            if (value) {
                Record(*value);
            } else {
                _out += "null";
            }
        }
    }

    std::string& _out;
    bool _first = true;
};

// ---- reading -------------------------------------------------------------------------------------------------

// A value of the wrong kind; each level adds its member's name on the way out, so the happy path builds no
// path strings.
struct ReadFailure {
    std::string path;
    std::string problem;

    // Runs from the innermost level outwards, so each name goes in front: "CurrentRank" becomes
    // "FruitOasis.CurrentRank" and then "Markets.FruitOasis.CurrentRank".
    void Within(const std::string& name) { path = path.empty() ? name : name + "." + path; }
};

// Pulls values from the text in one pass. Peek shows the kind of the next value without consuming
// it; the branch taken must then consume that value whole or throw, otherwise the next member
// would be read from the wrong place.
class Reader {
public:
    explicit Reader(JsonPullReader& json) : _json(json) {}

    // Unknown members are skipped; a repeated member keeps its last value.
    template <class R>
    void Record(R& record) {
        if (_json.Peek() != JsonPullReader::Kind::Object) Mismatch("an object");
        _json.ReadObject([&](const std::string& key) {
            MemberMatcher matcher{*this, key};
            Members(matcher, record);
            // An unmatched value still has to be consumed, or the next key would be looked for in
            // the middle of it.
            if (!matcher.found) _json.SkipValue();
        });
    }

    template <class T>
    void Value(T& value) {
        using Kind = JsonPullReader::Kind;
        if constexpr (std::is_same_v<T, bool>) {
            if (_json.Peek() != Kind::Boolean) Mismatch("true or false");
            value = _json.ReadBoolean();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            value = ReadInt32("a 32-bit whole number");
        } else if constexpr (std::is_enum_v<T>) {
            if (_json.Peek() == Kind::String) {
                auto named = TryParseEnumName<T>(_json.ReadString());
                if (!named) throw ReadFailure{"", "expected the name of a value, found another string"};
                value = *named;
            } else {
                // The number is cast without checking that a name exists for it, so later code may
                // meet a value outside the named ones.
                value = static_cast<T>(ReadInt32("a 32-bit number or the name of a value"));
            }
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            Kind kind = _json.Peek();
            if (kind == Kind::Null) {
                _json.ReadNull();
                value.reset();
            } else if (kind == Kind::String) {
                value = _json.ReadString();
            } else {
                Mismatch("a string or null");
            }
        } else if constexpr (std::is_same_v<T, DateTime>) {
            if (_json.Peek() != Kind::String) Mismatch("an ISO 8601 date-time");
            auto parsed = DateTime::TryParseIso(_json.ReadString());
            if (!parsed) throw ReadFailure{"", "expected an ISO 8601 date-time, found another string"};
            value = *parsed;
        } else if constexpr (RecordMap<T>::value) {
            if (_json.Peek() == Kind::Null) {
                _json.ReadNull();
                value.reset();
                return;
            }
            if (_json.Peek() != Kind::Object) Mismatch("an object or null");
            if (!value) value.emplace();
            _json.ReadObject([&](const std::string& text) {
                try {
                    // A fresh record for each entry lets a repeated key replace the earlier record
                    // instead of merging with it. The key is converted after the record was read,
                    // so a fault inside the record is reported before a bad key.
                    auto record = std::make_shared<typename RecordMap<T>::Record>();
                    Record(*record);
                    value->Set(DictionaryKey<typename RecordMap<T>::Key>(text), std::move(record));
                } catch (ReadFailure& failure) {
                    failure.Within(text);
                    throw;
                }
            });
        } else {  // shared record: fills the one the constructor made, if any
            if (_json.Peek() == Kind::Null) {
                _json.ReadNull();
                value.reset();
                return;
            }
            // A record is made only where none exists; otherwise it is filled in place, and
            // members the text leaves out keep their values.
            if (!value) value = std::make_shared<typename T::element_type>();
            Record(*value);
        }
    }

private:
    // Takes the place of Writer as the visitor of Members: it is called for each field of the
    // record and reads the value into the one whose name equals the key. For MarketData that means
    // eleven calls per key; once found is set, the remaining ones return at once, because the
    // value is already consumed.
    struct MemberMatcher {
        Reader& reader;
        const std::string& key;
        bool found = false;

        template <class T>
        void operator()(const char* name, T& value) {
            if (found || key != name) return;
            found = true;
            try {
                reader.Value(value);
            } catch (ReadFailure& failure) {
                failure.Within(name);
                throw;
            }
        }
    };

    // Call this before the value is consumed, since the message names the kind that Peek still
    // shows.
    [[noreturn]] void Mismatch(const char* expected) {
        throw ReadFailure{"", std::string("expected ") + expected + ", found " +
                                  JsonPullReader::KindName(_json.Peek())};
    }

    int32_t ReadInt32(const char* expected) {
        if (_json.Peek() != JsonPullReader::Kind::Number) Mismatch(expected);
        auto number = _json.ReadInteger();
        // The range is checked on the wide integer before narrowing: 2147483648 is one above the
        // limit and fails here instead of wrapping to a negative number.
        if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
            throw ReadFailure{"", std::string("expected ") + expected + ", found a number that is not one"};
        return static_cast<int32_t>(*number);
    }

    template <class K>
    static K DictionaryKey(const std::string& text) {
        if constexpr (std::is_enum_v<K>) {
            auto parsed = TryParseEnumNameOrNumber<K>(text);
            if (!parsed) throw ReadFailure{"", "the key is not the name of a value or a 32-bit number"};
            return *parsed;
        } else {
            return text;
        }
    }

    JsonPullReader& _json;
};

}  // namespace

std::string SaveDataSerializer::Write(const SaveData& data) {
    std::string text;
    // Setting 64 KiB aside keeps the text from being reallocated again and again while it grows; a
    // longer save still fits and merely grows further.
    text.reserve(64 * 1024);
    Writer writer(text);
    // Members() takes records as writable for both directions; writing only reads them.
    writer.Record(const_cast<SaveData&>(data));
    return text;
}

std::shared_ptr<SaveData> SaveDataSerializer::Read(std::string_view text) {
    auto data = std::make_shared<SaveData>();
    JsonPullReader json(text);
    try {
        Reader(json).Record(*data);
        // Anything but the end of the text after the closing brace fails the read too. The tree is
        // returned only past this point, so a caller never gets a half-filled one.
        json.ExpectEnd();
    } catch (const ReadFailure& failure) {
        // A failure at the top level has no path, so its separator is left out as well; a deeper
        // one reads like "SavedGame: Player.CurrentGems: expected ...".
        throw FormatError("SavedGame: " + (failure.path.empty() ? "" : failure.path + ": ") + failure.problem);
    } catch (const FormatError& error) {
        throw FormatError(std::string("SavedGame: ") + error.what());
    }
    return data;
}

}  // namespace game
