#include "game/SaveGame/SaveDataSerializer.h"

#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace game {

namespace {

using Json = engine::Json;

// ---- the members of each record, in the order they are written ---------------------------------------------

template <class V>
void Members(V& v, UnlockableObjectData& r) {
    v("MarketIdentity", r.MarketIdentity);
    v("IsUnlockable", r.IsUnlockable);
    v("UnlockMoneyLeft", r.UnlockMoneyLeft);
    v("IsUnlocked", r.IsUnlocked);
    v("ArrowIndicatorAlreadyShown", r.ArrowIndicatorAlreadyShown);
}

template <class V>
void Members(V& v, MarketShelfData& r) {
    v("CurrentStock", r.CurrentStock);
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
template <class K, class R>
struct RecordMap<std::optional<OrderedMap<K, std::shared_ptr<R>>>> : std::true_type {
    using Key = K;
    using Record = R;
};

// ---- writing -------------------------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(Json& node) : _node(node) {}

    template <class T>
    void operator()(const char* name, T& value) {
        _node[name] = ToJson(value);
    }

private:
    template <class T>
    static Json ToJson(T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return value ? Json(*value) : Json(nullptr);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return value.ToIsoString();
        } else if constexpr (RecordMap<T>::value) {  // optional dictionary of records
            if (!value) return nullptr;
            Json object = Json::object();
            for (auto& [key, record] : *value) object[KeyText(key)] = RecordToJson(*record);
            return object;
        } else {  // shared record
            return value ? RecordToJson(*value) : Json(nullptr);
        }
    }

    template <class R>
    static Json RecordToJson(R& record) {
        Json object = Json::object();
        Writer writer(object);
        Members(writer, record);
        return object;
    }

    Json& _node;
};

// ---- reading -------------------------------------------------------------------------------------------------

class Reader {
public:
    Reader(const Json& node, std::string path) : _node(node), _path(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& value) {
        auto it = _node.find(name);
        if (it == _node.end()) return;  // absent: the constructor's value stays
        Read(*it, value, Child(_path, name));
    }

    template <class R>
    static void Fill(const Json& j, R& record, const std::string& path) {
        if (!j.is_object()) Fail(path, "an object", j);
        Reader reader(j, path);
        Members(reader, record);
    }

    [[noreturn]] static void Fail(const std::string& path, const char* expected, const Json& found) {
        throw FormatError("SavedGame: " + path + ": expected " + expected + ", found " +
                          (found.is_number_integer() ? std::string("an out-of-range number") : found.type_name()));
    }

private:
    static std::string Child(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }

    static bool ReadInt32(const Json& j, int32_t& value) {
        if (j.is_number_unsigned()) {
            auto number = j.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            value = static_cast<int32_t>(number);
            return true;
        }
        if (!j.is_number_integer()) return false;
        auto number = j.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
        value = static_cast<int32_t>(number);
        return true;
    }

    template <class T>
    static void Read(const Json& j, T& value, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(path, "true or false", j);
            value = j.get<bool>();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (!ReadInt32(j, value)) Fail(path, "a 32-bit whole number", j);
        } else if constexpr (std::is_enum_v<T>) {
            int32_t number = 0;
            if (ReadInt32(j, number)) {
                value = static_cast<T>(number);
            } else if (auto named = j.is_string() ? TryParseEnumName<T>(j.get_ref<const std::string&>())
                                                  : std::nullopt) {
                value = *named;
            } else {
                Fail(path, "a 32-bit number or the name of a value", j);
            }
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (j.is_null()) {
                value.reset();
            } else if (j.is_string()) {
                value = j.get<std::string>();
            } else {
                Fail(path, "a string or null", j);
            }
        } else if constexpr (std::is_same_v<T, DateTime>) {
            auto parsed = j.is_string() ? DateTime::TryParseIso(j.get_ref<const std::string&>()) : std::nullopt;
            if (!parsed) Fail(path, "an ISO 8601 date-time", j);
            value = *parsed;
        } else if constexpr (RecordMap<T>::value) {  // optional dictionary of records
            using Key = typename RecordMap<T>::Key;
            if (j.is_null()) {
                value.reset();
                return;
            }
            if (!j.is_object()) Fail(path, "an object or null", j);
            if (!value) value.emplace();
            for (const auto& [text, item] : j.items()) {
                std::string itemPath = Child(path, text);
                Key key{};
                if constexpr (std::is_enum_v<Key>) {
                    auto parsed = TryParseEnumNameOrNumber<Key>(text);
                    if (!parsed)
                        throw FormatError("SavedGame: " + itemPath + ": the key is not a name or a 32-bit number");
                    key = *parsed;
                } else {
                    key = text;
                }
                auto record = std::make_shared<typename RecordMap<T>::Record>();
                Fill(item, *record, itemPath);
                value->Set(std::move(key), std::move(record));
            }
        } else {  // shared record: fills the one the constructor made, if any
            if (j.is_null()) {
                value.reset();
                return;
            }
            if (!value) value = std::make_shared<typename T::element_type>();
            Fill(j, *value, path);
        }
    }

    const Json& _node;
    std::string _path;
};

}  // namespace

std::string SaveDataSerializer::Write(const SaveData& data) {
    Json root = Json::object();
    Writer writer(root);
    // Members() takes records as writable for both directions; writing only reads them.
    Members(writer, const_cast<SaveData&>(data));
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::shared_ptr<SaveData> SaveDataSerializer::Read(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw FormatError(std::string("SavedGame: ") + e.what());
    }
    auto data = std::make_shared<SaveData>();
    Reader::Fill(root, *data, "");
    return data;
}

}  // namespace game
