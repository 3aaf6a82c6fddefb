#pragma once
#include "game/SaveGame/SaveStore.h"

#include "engine/base/PreferencesStore.h"

namespace game {

// The save service's store in the game: the platform's preferences store (prefs.json in the data directory,
// written atomically on Save).
class PreferencesSaveStore final : public SaveStore {
public:
    explicit PreferencesSaveStore(engine::PreferencesStore& store) : _store(store) {}

    std::optional<std::string> TryGetString(const std::string& key) const override { return _store.TryGetString(key); }
    void SetString(const std::string& key, const std::string& value) override { _store.SetString(key, value); }
    void Save() override { _store.Save(); }

private:
    engine::PreferencesStore& _store;
};

}  // namespace game
