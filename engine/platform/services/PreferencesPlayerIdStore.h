#pragma once
// Keeps the player id in the preferences store, written at once so a crash does not lose it.
// Inline: builds that never sign in (tests with their own store) do not need the store's code.
#include "engine/base/PreferencesStore.h"
#include "engine/platform/services/PlayerIdStore.h"

namespace engine {

class PreferencesPlayerIdStore final : public PlayerIdStore {
public:
    static constexpr const char* kKey = "GameServices.PlayerId";

    explicit PreferencesPlayerIdStore(PreferencesStore& store) : _store(store) {}

    std::optional<std::string> Load() override { return _store.TryGetString(kKey); }
    void Save(const std::string& playerId) override {
        _store.SetString(kKey, playerId);
        _store.Save();
    }

private:
    PreferencesStore& _store;
};

}  // namespace engine
