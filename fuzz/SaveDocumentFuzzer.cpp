// Any stored text either loads (read, repaired against the shipped configuration, written back) or takes the
// unreadable path: kept aside under "SavedGame.unreadable" while a new game starts. A loaded document is
// written back in a form that reads back to the same text, and loading that text again changes nothing. The game
// state builds from every loaded tree (the player and every view model of every market), and every value it
// reads is in range: tiers within their tables, ranks 1 to the last, currencies, register balances and shelf
// stocks not below 0, the current market bought when any is. Its records agree with their keys, with themselves
// and with the clock: every identity is its key, nothing is bought and for sale, a locked register holds nothing,
// no income time is more than its period ahead, a market unlocked by default is recorded bought.
#include "FuzzCheck.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SaveGame/MarketData.h"
#include "game/SaveGame/MemorySaveStore.h"
#include "game/SaveGame/SaveDataSerializer.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/GameState/IUpgradeableViewModel.h"
#include "game/Utils/DateTime.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using game::GameStateViewModel;
using game::SaveGameService;

void CheckTier(game::IUpgradeableViewModel& upgradeable, const std::string& who) {
    const int32_t tier = upgradeable.CurrentTier().Value();
    fuzz::Check(tier >= 0 && tier <= upgradeable.MaxTier(), "every tier is within its table",
                who + " at tier " + std::to_string(tier));
    // What the upgrades screen reads.
    upgradeable.IsMaxTier();
    upgradeable.HaveEnoughMoneyToUpgrade();
    upgradeable.CostToUpgrade();
    upgradeable.GetUpgradeStats();
}

void CheckNotBelowZero(int32_t value, const char* invariant, const std::string& who) {
    fuzz::Check(value >= 0, invariant, who + " holds " + std::to_string(value));
}

// Builds the game state from the current tree, as the first market scene does, and checks what it reads.
void CheckGameState() {
    GameStateViewModel::Reset();
    try {
        auto& player = GameStateViewModel::GameStatePlayerViewModel();
        CheckTier(player, "the player");
        CheckNotBelowZero(player.CurrentMoney().Value(), "no currency is below 0", "the player's money");
        CheckNotBelowZero(player.CurrentGems().Value(), "no currency is below 0", "the player's gems");
        CheckNotBelowZero(player.CurrentAdTickets().Value(), "no currency is below 0", "the player's tickets");

        bool anyBought = false;
        for (const auto& [type, market] : GameStateViewModel::MarketsViewModels()) {
            const std::string name = game::EnumToString(type);
            const int32_t rank = market->CurrentRank()->Value();
            fuzz::Check(rank >= 1 && rank <= game::ConfigurationService::MaxMarketRank, "every rank is 1 to the last",
                        name + " at rank " + std::to_string(rank));
            CheckNotBelowZero(market->CashRegisterViewModel()->CurrentMoney().Value(),
                              "no register balance is below 0", name);
            for (const auto& [identity, generator] : market->GeneratorsViewModels())
                CheckTier(*generator, game::EnumToString(identity) + " of " + name);
            for (const auto& [identity, assistant] : market->AssistantsViewModels())
                CheckTier(*assistant, game::EnumToString(identity) + " of " + name);
            for (const auto& [identity, shelf] : market->ShelvesViewModels()) {
                const std::string shelfName = game::EnumToString(identity) + " of " + name;
                CheckNotBelowZero(shelf->CurrentStock().Value(), "no shelf stock is below 0", shelfName);
                fuzz::Check(shelf->IsUnlocked().Value() || shelf->CurrentStock().Value() == 0,
                            "a locked shelf holds nothing", shelfName);
            }
            anyBought = anyBought || market->IsUnlocked()->Value() || market->Configuration().IsUnlockedByDefault;
        }
        const auto& current = GameStateViewModel::CurrentMarket().Value();
        fuzz::Check(current != nullptr, "there is a current market");
        fuzz::Check(!anyBought || current->IsUnlocked()->Value() || current->Configuration().IsUnlockedByDefault,
                    "the current market is bought", game::EnumToString(current->MarketType()));
    } catch (const std::exception& e) {
        fuzz::Check(false, "the game state builds from every loaded tree", e.what());
    }
    GameStateViewModel::Reset();
}

// The repaired tree's records agree with their keys, with themselves and with the clock.
void CheckRecords() {
    const auto latestIncomeTime =
        game::DateTime::Now().AddHours(game::ConfigurationService::HoursToCollectMarketsIncome);
    const auto& saveData = *SaveGameService::SaveData();
    for (const auto& [type, configuration] : game::ConfigurationService::MarketConfigurations()) {
        game::MarketData& market = *saveData.Markets->At(type);
        const std::string name = game::EnumToString(type);
        const auto check = [&](const game::UnlockableObjectData& record, game::MarketIdentity key) {
            const std::string who = game::EnumToString(key) + " of " + name;
            fuzz::Check(record.MarketIdentity == key, "every record's identity equals its key",
                        who + " names " + game::EnumToString(record.MarketIdentity));
            fuzz::Check(!(record.IsUnlocked && record.IsUnlockable), "no record is bought and for sale", who);
        };
        check(*market.CashRegisterData, game::MarketIdentity::CASHREGISTER);
        for (const auto& [identity, record] : *market.AssistantsData) check(*record, identity);
        for (const auto& [identity, record] : *market.GeneratorsData) check(*record, identity);
        for (const auto& [identity, record] : *market.ShelvesData) check(*record, identity);
        if (configuration->NextMarket) check(*market.NextMarketData, game::MarketIdentity::NEXT_MARKET);
        fuzz::Check(market.CashRegisterData->IsUnlocked || market.CashRegisterData->CurrentMoney == 0,
                    "a locked register holds nothing", name);
        fuzz::Check(market.NextTimeToCollectIncome <= latestIncomeTime, "no saved time is more than its period ahead",
                    name + " at " + market.NextTimeToCollectIncome.ToIsoString());
        fuzz::Check(!configuration->IsUnlockedByDefault || (market.IsUnlocked && market.IsRevealed),
                    "a market unlocked by default is recorded bought and revealed", name);
        fuzz::Check(type != saveData.CurrentMarket || !market.IsUnlocked || market.IsRevealed,
                    "the current market, once bought, is revealed", name);
    }
}

// Loads text through the service with a store of its own; returns the store.
std::shared_ptr<game::MemorySaveStore> Load(const std::string& text) {
    auto store = std::make_shared<game::MemorySaveStore>();
    store->SetString(SaveGameService::SavedGameKey, text);
    SaveGameService::SetStore(store);
    SaveGameService::Reset();
    SaveGameService::Load();
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(NIBBOLT_ASSETS_DIR);
    // A fixed instant and an offset with minutes, so new records and converted dates are the same every run.
    auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 54));
    engine::Time::SetClock(std::make_shared<engine::VirtualWallClock>(start, std::chrono::minutes(5 * 60 + 30)));
    game::ConfigurationService::MarketConfigurations();
    // The state model queues saves through the scheduler of the run; it writes only when frames run, and none do.
    // Both live until the process ends.
    static engine::Engine* const running = new engine::Engine();
    (void)running;
    engine::GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader alone, on the fuzzer's own buffer: a read past the text is an overflow here.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool readable = true;
    bool complete = false;
    try {
        auto read = game::SaveDataSerializer::Read(text);
        complete = read->Player && read->Settings && read->Markets;
    } catch (const game::FormatError&) {
        readable = false;
    }

    auto store = Load(std::string(text));
    fuzz::Check(SaveGameService::SaveData() != nullptr, "Load leaves a current tree");
    std::optional<std::string> setAside = store->TryGetString(SaveGameService::UnreadableSavedGameKey);
    std::optional<std::string> written = store->TryGetString(SaveGameService::SavedGameKey);
    if (text.empty()) {
        fuzz::Check(!setAside && store->Saves() == 0, "no stored text is a new game, nothing written");
        return 0;
    }
    fuzz::Check(setAside.has_value() == !(readable && complete),
                "exactly the texts that do not read, or lack the player, the settings or the markets, are kept aside");
    if (setAside) {
        fuzz::Check(*setAside == text, "the unreadable text is kept aside as it was");
        fuzz::Check(written == text, "the unreadable text is not overwritten before the first save");
        return 0;
    }
    fuzz::Check(written && store->Saves() == 1, "a loaded document is written back at once");
    CheckRecords();
    CheckGameState();

    // Written back, it reads back to the same text.
    std::string again = game::SaveDataSerializer::Write(*game::SaveDataSerializer::Read(*written));
    fuzz::Check(again == *written, "write, read, write gives the same text", *written + "\n" + again);

    // The repaired document needs no more repair.
    auto reloaded = Load(*written);
    fuzz::Check(!reloaded->TryGetString(SaveGameService::UnreadableSavedGameKey), "the written document loads");
    std::string repairedTwice = *reloaded->TryGetString(SaveGameService::SavedGameKey);
    fuzz::Check(repairedTwice == *written, "a repaired document loads unchanged", *written + "\n" + repairedTwice);
    return 0;
}
