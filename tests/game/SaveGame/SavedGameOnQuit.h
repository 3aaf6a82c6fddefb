#pragma once
// What a launch after the game ended at a given moment would read. From its creation the game writes its save
// to this store, which starts with the game as it stands; ending the game writes the pending save, as the save
// scheduler does when the game quits or loses focus, and the text is read back as the next launch reads it.
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"

#include <memory>

namespace game {

class SavedGameOnQuit {
public:
    SavedGameOnQuit() {
        SaveGameService::SetStore(_store);
        SaveGameService::Save();
    }

    std::shared_ptr<SaveData> AsTheGameEnds() const {
        SaveGameManager::Instance()->WritePendingSave();
        return SaveDataSerializer::Read(*_store->TryGetString(SaveGameService::SavedGameKey));
    }

private:
    std::shared_ptr<MemorySaveStore> _store = std::make_shared<MemorySaveStore>();
};

}  // namespace game
