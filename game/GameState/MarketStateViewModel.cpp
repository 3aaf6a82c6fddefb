/*
 * Builds one market's view models from its save record and configuration, and derives progress,
 * income and prices from them. Initialize does the building for both the constructor and Promote,
 * which swaps in a new record at the next rank. Unlock, Reveal and ClaimMarketReward write the
 * record, then the observable, then queue a save. Progress is counted from the objects'
 * observables, while CompleteMarket writes this market's records directly and quits, leaving the
 * next start to build from them.
 */
#include "game/GameState/MarketStateViewModel.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameAnalytics.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateNewMarketViewModel.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/SaveGame/SaveGameService.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

namespace game {

namespace {

// The configuration entry of an object, kept alive by the market's configuration.
template <class Config>
std::shared_ptr<const Config> Entry(const std::shared_ptr<const MarketConfigurationData>& market, const Config& entry) {
    // The aliasing constructor shares ownership of the whole market configuration but points at
    // one entry, so nothing is copied. The entry must therefore live inside that market's data.
    return std::shared_ptr<const Config>(market, &entry);
}

// The rank pack is empty for shelves and holds one number for assistants and generators, whose
// constructors take the market's rank.
template <class ViewModel, class Record, class Config, class... Rank>
std::shared_ptr<const MarketStateViewModel::ViewModels<ViewModel>> BuildViewModels(
    const std::shared_ptr<const MarketConfigurationData>& market,
    const std::optional<OrderedMap<MarketIdentity, std::shared_ptr<Record>>>& records,
    const OrderedMap<MarketIdentity, Config>& configurations, Rank... rank) {
    auto viewModels = std::make_shared<MarketStateViewModel::ViewModels<ViewModel>>();
    // Missing records give an empty map, not a null pointer, so counting and looping need no check
    // later.
    if (!records) return viewModels;
    // The records decide what exists: a configured object without a record gets no view model, and
    // each record needs a configuration under the same identity.
    for (const auto& [identity, record] : *records)
        viewModels->Add(identity,
                        std::make_shared<ViewModel>(record, Entry(market, configurations.At(identity)), rank...));
    return viewModels;
}

// Both maps share the same objects; here they are held as their common base type.
template <class ViewModel>
void AddAll(MarketStateViewModel::UnlockableObjectsMap& objects,
            const MarketStateViewModel::ViewModels<ViewModel>& viewModels) {
    for (const auto& [identity, viewModel] : viewModels) objects.Add(identity, viewModel);
}

// Reads the observables, which UnlockAsync updates before its fly-ins, so a bought object counts
// while its drops are still flying.
template <class ViewModel>
int32_t CountUnlocked(const MarketStateViewModel::ViewModels<ViewModel>& viewModels) {
    int32_t unlocked = 0;
    for (const auto& [identity, viewModel] : viewModels)
        if (viewModel->IsUnlocked().Value()) ++unlocked;
    return unlocked;
}

// Changes the records alone: no observable is updated and no drops are granted.
template <class Record>
void CompleteAll(const std::optional<OrderedMap<MarketIdentity, std::shared_ptr<Record>>>& records) {
    if (!records) return;
    for (const auto& [identity, record] : *records) {
        record->IsUnlockable = false;
        record->IsUnlocked = true;
        record->UnlockMoneyLeft = 0;
    }
}

// The smallest whole number at least x, held to the 32-bit range.
int32_t CeilingToInt32(float x) {
    // A double holds both 32-bit limits exactly, which a float cannot, so the comparisons below
    // are exact.
    const double ceiling = std::ceil(static_cast<double>(x));
    // NaN would pass both range checks, and converting it to an integer is undefined.
    if (std::isnan(ceiling)) return 0;
    if (ceiling >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (ceiling <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(ceiling);
}

std::string MarketNameParameter(MarketType type) { return fmt::format("marketName={0}", EnumToString(type)); }

}  // namespace

MarketStateViewModel::MarketStateViewModel(game::MarketType type, std::shared_ptr<MarketData> model)
    : _configuration(ConfigurationService::GetMarketConfiguration(type)), _marketType(type) {
    Initialize(std::move(model));
}

void MarketStateViewModel::Initialize(std::shared_ptr<MarketData> model) {
    // A repaired save has both records; check before anything changes.
    if (!model->CashRegisterData)
        throw NullReferenceError(fmt::format("The market {0} has no cash register record", EnumToString(_marketType)));
    if (_configuration->NextMarket && !model->NextMarketData)
        throw NullReferenceError(fmt::format("The market {0} has no next-market record", EnumToString(_marketType)));
    _model = std::move(model);
    // The rank is handed to assistants and generators by value, so a new rank reaches them through
    // a rebuild, as in Promote.
    const int32_t rank = _model->CurrentRank;

    _cashRegister = std::make_shared<MarketStateCashRegisterViewModel>(
        _model->CashRegisterData, Entry(_configuration, _configuration->CashRegisterConfiguration));
    _assistants = BuildViewModels<MarketStateAssistantViewModel>(_configuration, _model->AssistantsData,
                                                                 _configuration->AssistantsConfigurations, rank);
    _generators = BuildViewModels<MarketStateGeneratorViewModel>(_configuration, _model->GeneratorsData,
                                                                 _configuration->GeneratorsConfigurations, rank);
    _shelves = BuildViewModels<MarketStateShelfViewModel>(_configuration, _model->ShelvesData,
                                                          _configuration->ShelvesConfigurations);

    // The order of these additions is the order in which the map is walked, and so the order of
    // the objects an unlock makes buyable.
    auto objects = std::make_shared<UnlockableObjectsMap>();
    objects->Add(MarketIdentity::CASHREGISTER, _cashRegister);
    AddAll(*objects, *_assistants);
    AddAll(*objects, *_generators);
    AddAll(*objects, *_shelves);
    if (const auto& nextMarket = _configuration->NextMarket) {
        // Only the price: no drops, no chain, no arrows.
        auto nodeConfiguration = std::make_shared<MarketUnlockableObjectConfiguration>();
        nodeConfiguration->UnlockPrice = nextMarket->UnlockPrice;
        objects->Add(MarketIdentity::NEXT_MARKET,
                     std::make_shared<MarketStateNewMarketViewModel>(_model->NextMarketData, nodeConfiguration));
    }
    // _unlockableObjects is the map's owner. Once a promotion replaces it, an old object still
    // held elsewhere finds no map, and its unlock makes nothing buyable.
    for (const auto& [identity, object] : *objects) object->SetMarketObjects(objects);
    _unlockableObjects = std::move(objects);

    _isRevealed = std::make_shared<ObservableVariable<bool>>(_model->IsRevealed);
    _isUnlocked = std::make_shared<ObservableVariable<bool>>(_model->IsUnlocked);
    _currentRank = std::make_shared<ObservableVariable<int32_t>>(_model->CurrentRank);
    _rewardClaimed = std::make_shared<ObservableVariable<bool>>(_model->MarketRewardClaimed);
}

int32_t MarketStateViewModel::PointsToComplete() const {
    return static_cast<int32_t>(_generators->Count() + _shelves->Count() + _assistants->Count());
}

int32_t MarketStateViewModel::CurrentProgress() const {
    return CountUnlocked(*_generators) + CountUnlocked(*_shelves) + CountUnlocked(*_assistants);
}

// The share per point is a whole number, rounded down: a MaxIncome of 1000 over 7 points gives
// 142, so rank 2 with 3 points earns 2 * 3 * 142 = 852. All 7 points at rank 1 earn 994, not 1000.
// A market without points earns 0 instead of dividing by zero.
int32_t MarketStateViewModel::CalculateCurrentIncome() const {
    const int32_t points = PointsToComplete();
    const int32_t perPoint = points == 0 ? 0 : _configuration->MaxIncome / points;
    return SaturatingMultiply(SaturatingMultiply(_currentRank->Value(), CurrentProgress()), perPoint);
}

DateTime::Duration MarketStateViewModel::TimeToCollectIncome() const {
    return _model->NextTimeToCollectIncome - DateTime::Now();
}

bool MarketStateViewModel::CanCollectIncome() const { return TimeToCollectIncome().count() <= 0; }

// Below the top rank, both full progress and a claimed reward are required. Progress alone is not
// enough.
bool MarketStateViewModel::CanUpgrade() const {
    if (_currentRank->Value() >= ConfigurationService::MaxMarketRank) return false;
    return CurrentProgress() == PointsToComplete() && _rewardClaimed->Value();
}

// A configured price of 500 becomes 1000 at rank 2.
int32_t MarketStateViewModel::UnlockPrice() const {
    return SaturatingMultiply(_configuration->UnlockPrice, _currentRank->Value());
}

void MarketStateViewModel::CollectIncome(int32_t multiplier) {
    if (!CanCollectIncome()) throw InvalidOperationError("Cannot collect income yet");
    // The next wait runs from this moment, not from when the income fell due, so collecting late
    // does not build up extra collections.
    _model->NextTimeToCollectIncome = DateTime::Now().AddHours(ConfigurationService::HoursToCollectMarketsIncome);
    GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(SaturatingMultiply(multiplier, CalculateCurrentIncome()));
    GameAnalytics::SendEvent("marketCollectIncome", MarketNameParameter(_marketType));
}

// Leaves the market unrevealed, so AwaitsReveal holds until Reveal is called.
void MarketStateViewModel::Unlock() {
    if (_isUnlocked->Value()) throw InvalidOperationError("Market is already unlocked");
    _model->IsUnlocked = true;
    _isUnlocked->SetValue(true);
    SaveGameManager::Instance()->QueueSave();
    GameAnalytics::SendEvent("marketUnlocked", MarketNameParameter(_marketType));
}

void MarketStateViewModel::Reveal() {
    if (_isRevealed->Value()) throw InvalidOperationError("Market is already revealed");
    _model->IsRevealed = true;
    _isRevealed->SetValue(true);
    SaveGameManager::Instance()->QueueSave();
}

// The claim opens the way to a promotion: CanUpgrade requires it. A promotion replaces it with the
// new record's value.
void MarketStateViewModel::ClaimMarketReward() {
    _model->MarketRewardClaimed = true;
    _rewardClaimed->SetValue(true);
    SaveGameManager::Instance()->QueueSave();
    GameAnalytics::SendEvent("marketClaimReward", MarketNameParameter(_marketType));
}

// CanUpgrade is not tested here, so that is up to the caller. Without a loaded save it throws
// before changing anything.
void MarketStateViewModel::Promote() {
    const auto& saveData = SaveGameService::SaveData();
    if (!saveData) throw InvalidOperationError("There is no saved game to promote a market in");
    const std::string name = EnumToString(_marketType);
    engine::Log::Info("PROMOTE, Creating market data for market: {0}, current rank: {1}", name, _model->CurrentRank);
    auto record = SaveGameService::CreateMarketData(*_configuration, SaturatingAdd(_model->CurrentRank, 1));
    // The market was already open to the player, so the new record starts bought and revealed
    // while its objects start over.
    record->IsUnlocked = true;
    record->IsRevealed = true;
    engine::Log::Info("PROMOTE, Created market data for market: {0}, current rank: {1}", name, record->CurrentRank);
    // The save tree and this view model must share the same record, or later changes here would
    // miss the save.
    saveData->Markets.value().Set(_marketType, record);
    Initialize(std::move(record));
    SaveGameService::Save();
}

// Ends the tutorials, then marks the register, the other objects and the next-market node as paid
// and bought.
void MarketStateViewModel::CompleteMarket() {
    if (GameStateViewModel::FTUEInProgress()) {
        GameStateViewModel::FinishFTUE();
        GameStateViewModel::FinishJoystickFTUE();
        GameStateViewModel::FinishUpgradeFTUE();
    }

    auto& cashRegister = *_model->CashRegisterData;
    cashRegister.IsUnlockable = false;
    cashRegister.IsUnlocked = true;
    cashRegister.UnlockMoneyLeft = 0;
    CompleteAll(_model->AssistantsData);
    CompleteAll(_model->GeneratorsData);
    CompleteAll(_model->ShelvesData);
    if (const auto& node = _model->NextMarketData) {
        node->UnlockMoneyLeft = 0;
        node->IsUnlocked = true;
    }

    GameStateViewModel::FinishMarketsFTUE();

    const auto& markets = GameStateViewModel::MarketsViewModels();
    // Position + 1 keeps the neighbour in range: with 3 markets the loop visits positions 0 and 1,
    // so the last market unlocks nothing. Subtracting 1 from an unsigned count would wrap round on
    // an empty map.
    for (size_t position = 0; position + 1 < markets.Count(); ++position) {
        if (markets.EntryAt(position).first != _marketType) continue;
        markets.EntryAt(position + 1).second->Unlock();
        break;
    }

    // Written directly because the game quits on the next line, perhaps before a queued save would
    // run.
    SaveGameService::Save();
    engine::Application::Quit();
}

// Rounding comes last, so fractions survive the doubling: a base price of 7 with a multiplier of
// 1.5 at rank 1 gives 10.5, sold for 11, or for 21 with the buff. Rounding first would make that
// 22.
int32_t MarketStateViewModel::GetProductPrice(const ProductData& product) const {
    const float basePrice = static_cast<float>(product.GetPrice());
    float price = _configuration->IncomeMultiplier * basePrice;
    price = price * static_cast<float>(_currentRank->Value());
    if (GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().IsActive()) price = price + price;
    return CeilingToInt32(price);
}

}  // namespace game
