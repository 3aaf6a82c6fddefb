/*
 * Runs reward fly-ins and keeps the sum of credited amounts that the displays still leave out.
 * PlayAnimationsAsync holds back the whole list, then awaits each reward through FlyInOf, which
 * picks the scripted fly-in, the scene's controller or a completed task. Play starts an emitter
 * and records a pending call, which ends through the last-particle handler or through the
 * controller's Release. The sums belong to the program, not to a controller, and
 * AmountInFlightChanged tells the displays to redraw.
 */
#include "game/UI/CurrenciesParticleController.h"

#include "game/GameState/RewardFlyIn.h"
#include "game/SFX/SFXManager.h"
#include "game/Utils/Exceptions.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(CurrenciesParticleController);

// The state and the ads ask for fly-ins through the state's hook; played from the start of the program on.
[[maybe_unused]] static const bool kPlaysTheStatesFlyIns =
    (RewardFlyIn::SetPlayer(&CurrenciesParticleController::PlayAnimationsAsync), true);

namespace {

// The caller hears only that the fly-in is over, however it ended.
engine::Task<void> Ending(engine::Task<bool> flyIn) { (void)co_await flyIn; }

// Summed wide: rewards held back together never overflow.
int64_t& InFlight(CurrencyType currencyType) {
    static std::array<int64_t, 3> amounts{};
    switch (currencyType) {
        case CurrencyType::Money: return amounts[0];
        case CurrencyType::Gem: return amounts[1];
        case CurrencyType::Ticket: break;
    }
    return amounts[2];
}

// One credited reward's share of the amount its display leaves out, from the fly-in's call until it has ended
// (however it ends: landed, let go by the controller, failed, or its caller's frame freed).
class HeldBack {
public:
    // A negative amount is held as 0, so it cannot lower the sum and make a display show more than
    // the balance.
    HeldBack(CurrencyType currencyType, int32_t amount) : _currencyType(currencyType), _amount(std::max(amount, 0)) {
        Change(_amount);
    }
    // The source is left with 0, so its destructor does not give the same share back a second
    // time.
    HeldBack(HeldBack&& other) noexcept : _currencyType(other._currencyType), _amount(std::exchange(other._amount, 0)) {}
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;
    HeldBack& operator=(HeldBack&&) = delete;
    ~HeldBack() { Release(); }

    // May be called repeatedly: the amount is zeroed before the event is raised, so the destructor
    // finds nothing left after an explicit release.
    void Release() {
        if (_amount > 0) Change(-std::exchange(_amount, 0));
    }

private:
    void Change(int64_t by) const {
        // The sum changes before the event, so listeners already read the new amount.
        InFlight(_currencyType) += by;
        // Also runs while a coroutine frame is freed: a failing display must not end the program.
        engine::Engine::Guard(nullptr, [] { CurrenciesParticleController::AmountInFlightChanged().Raise(); });
    }

    CurrencyType _currencyType;
    int32_t _amount;
};

SFXManager& Sounds() {
    SFXManager* sounds = SFXManager::Instance();
    if (!sounds) throw NullReferenceError("There is no SFXManager in the scene");
    return *sounds;
}

}  // namespace

void CurrenciesParticleController::VisitFields(engine::FieldVisitor& v) {
    v.Field("moneyParticleEmitter", moneyParticleEmitter);
    v.Field("gemsParticleEmitter", gemsParticleEmitter);
    v.Field("ticketsParticleEmitter", ticketsParticleEmitter);
    v.Field("rewardPopSound", rewardPopSound);
    v.Field("rewardPopSoundVolume", rewardPopSoundVolume);
    v.Field("gemSoundUnitObtained", gemSoundUnitObtained);
    v.Field("gemSoundUnitObtainedVolume", gemSoundUnitObtainedVolume);
    v.Field("ticketSoundUnitObtained", ticketSoundUnitObtained);
    v.Field("ticketSoundUnitObtainedVolume", ticketSoundUnitObtainedVolume);
    v.Field("moneySoundUnitObtained", moneySoundUnitObtained);
    v.Field("moneySoundUnitObtainedVolume", moneySoundUnitObtainedVolume);
}

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
CurrenciesParticleController::FlyIn& CurrenciesParticleController::Scripted() {
    static FlyIn flyIn;
    return flyIn;
}

engine::Task<void> CurrenciesParticleController::PlayAnimationAsync(CurrencyType currencyType, int32_t amount) {
    return PlayAnimationsAsync({{currencyType, amount}});
}

// The list is taken by value, so it lives in the coroutine's frame and the references given to
// FlyInOf stay valid across each wait.
engine::Task<void> CurrenciesParticleController::PlayAnimationsAsync(std::vector<Reward> rewards) {
    std::vector<HeldBack> held;
    held.reserve(rewards.size());
    // Everything is held before the first fly-in starts. With 100 money and 5 gems, the gems
    // display leaves out its 5 during the money fly-in too.
    for (const Reward& reward : rewards) held.emplace_back(reward.currencyType, reward.amount);
    for (size_t i = 0; i < rewards.size(); ++i) {
        co_await FlyInOf(rewards[i]);
        // Each share is given back when its own fly-in ends, not when the whole list does. If the
        // coroutine stops early, the destructors of held give back the rest.
        held[i].Release();
    }
}

engine::Task<void> CurrenciesParticleController::FlyInOf(const Reward& reward) {
    // A scripted fly-in wins even when the scene has a controller.
    if (const auto& scripted = Scripted()) return scripted(reward.currencyType, reward.amount);
    if (CurrenciesParticleController* controller = Instance()) return controller->Play(reward.currencyType, reward.amount);
    return engine::CompletedTask();
}

int32_t CurrenciesParticleController::AmountInFlight(CurrencyType currencyType) {
    // The wide sum is capped for the caller: two held rewards of 2,000,000,000 give 2,147,483,647.
    return static_cast<int32_t>(std::min<int64_t>(InFlight(currencyType), std::numeric_limits<int32_t>::max()));
}

int32_t CurrenciesParticleController::ShownBalance(CurrencyType currencyType, int32_t balance) {
    // With 30 in flight, a balance of 100 shows 70 and a balance of 20 shows 0, not -10. A balance
    // of -5 stays -5, since the lower limit is the balance itself once that is negative.
    return std::max(SaturatingSubtract(balance, AmountInFlight(currencyType)), std::min(balance, 0));
}

engine::Event<>& CurrenciesParticleController::AmountInFlightChanged() {
    static engine::Event<> changed;
    return changed;
}

void CurrenciesParticleController::SetFlyIn(FlyIn flyIn) { Scripted() = std::move(flyIn); }

void CurrenciesParticleController::Awake() { RegisterInstance(this); }

engine::Task<void> CurrenciesParticleController::Play(CurrencyType currencyType, int32_t amount) {
    // A call queued on a disabled controller would get no Update to time it out, so it completes
    // here instead.
    if (!IsActiveAndEnabled()) return engine::CompletedTask();
    engine::TaskCompletionSource<bool> done;
    engine::Handle<engine::UIParticleEmitter> played;
    try {
        Sounds().PlaySFX(rewardPopSound, rewardPopSoundVolume);
        engine::UIParticleEmitter& emitter = EmitterFor(currencyType);
        played = &emitter;
        // The particle count is only loosely tied to the reward: 1 gives 2 particles, 10 gives 10
        // and 500 gives 25.
        emitter.particlesPerRun = std::max(std::min(amount, MaxParticles), MinParticles);
        emitter.Play();
        PlayUnitSoundsOf(currencyType, emitter, done);
        // The first last particle after this call ends every call waiting on the emitter: each one's handler
        // runs in that raise, and the first clears them all for the next run.
        emitter.onLastParticleFinished.AddListener([done, played]() mutable {
            // The emitter is looked up again through its handle, as it may be gone by now. Its
            // handlers are cleared before the result is set, so that handlers a resumed caller
            // adds for a next run are not wiped here.
            if (engine::UIParticleEmitter* finished = played.Get()) {
                finished->onParticleFinished.RemoveAllListeners();
                finished->onLastParticleFinished.RemoveAllListeners();
            }
            done.SetResult(true);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(this, "Error playing animation");
        engine::Log::Error(this, "{0}", e.what());
        // The failure is logged and ends the call, so the caller goes on as after a normal fly-in.
        done.SetResult(false);
    }
    // A call that has already failed needs no timeout and is not queued. The deadline is fixed
    // here, from the emitters' durations at this moment.
    if (!done.IsCompleted())
        _pending.push_back({done, played, engine::Time::TimeSinceStart() + SafetyTimeoutSeconds()});
    return Ending(done.GetTask());
}

engine::UIParticleEmitter& CurrenciesParticleController::EmitterFor(CurrencyType currencyType) const {
    const engine::Handle<engine::UIParticleEmitter>* emitter = nullptr;
    switch (currencyType) {
        case CurrencyType::Money: emitter = &moneyParticleEmitter; break;
        case CurrencyType::Gem: emitter = &gemsParticleEmitter; break;
        case CurrencyType::Ticket: emitter = &ticketsParticleEmitter; break;
    }
    // Covers both a currency value without a case and an emitter field left empty.
    if (!emitter || !*emitter) throw NullReferenceError(Name() + " has no particle emitter for this currency");
    return **emitter;
}

void CurrenciesParticleController::PlayUnitSoundsOf(CurrencyType currencyType, engine::UIParticleEmitter& emitter,
                                                    const engine::TaskCompletionSource<bool>& done) const {
    std::shared_ptr<const engine::AudioClip> sound;
    float volume = 1.0f;
    switch (currencyType) {
        case CurrencyType::Money: sound = moneySoundUnitObtained; volume = moneySoundUnitObtainedVolume; break;
        case CurrencyType::Gem: sound = gemSoundUnitObtained; volume = gemSoundUnitObtainedVolume; break;
        case CurrencyType::Ticket: sound = ticketSoundUnitObtained; volume = ticketSoundUnitObtainedVolume; break;
    }
    // A call that was let go early (timeout, controller switched off) is silent from then on.
    emitter.onParticleFinished.AddListener([done, sound, volume] {
        // Relies on copies of done sharing one completion state: the result set by Release or the
        // last particle is seen here.
        if (done.IsCompleted()) return;
        if (SFXManager* sounds = SFXManager::Instance()) sounds->PlaySFX(sound, volume);
    });
}

float CurrenciesParticleController::SafetyTimeoutSeconds() const {
    float longestRun = 0.0f;
    for (const auto* emitter : {&moneyParticleEmitter, &gemsParticleEmitter, &ticketsParticleEmitter})
        if (const engine::UIParticleEmitter* e = emitter->Get())
            longestRun = std::max(longestRun, e->emissionDuration + e->flightDuration);
    return longestRun + SafetyMarginSeconds;
}

void CurrenciesParticleController::Update() {
    const double now = engine::Time::TimeSinceStart();
    // Also drops calls that their last particle has completed, whatever their deadline, so those
    // leave _pending at the next update.
    Release([now](const PendingFlyIn& call) { return call.deadline <= now; });
}

void CurrenciesParticleController::OnDisable() {
    Release([](const PendingFlyIn&) { return true; });
}

void CurrenciesParticleController::OnDestroy() {
    Release([](const PendingFlyIn&) { return true; });
}

void CurrenciesParticleController::Release(const std::function<bool(const PendingFlyIn&)>& which) {
    std::vector<engine::Handle<engine::UIParticleEmitter>> letGo;
    std::erase_if(_pending, [&](PendingFlyIn& call) {
        if (call.done.IsCompleted()) return true;
        if (!which(call)) return false;
        call.done.SetResult(false);
        letGo.push_back(call.emitter);
        return true;
    });
    // Done after the erase, because only then is it known which emitters still have a waiting
    // call. If one of two calls on the gems emitter expires, the handlers stay for the other; if
    // both do, they are removed and cannot carry over into a later run.
    for (const auto& emitter : letGo) {
        engine::UIParticleEmitter* e = emitter.Get();
        if (!e) continue;
        const bool stillWaitedOn = std::any_of(_pending.begin(), _pending.end(),
                                               [e](const PendingFlyIn& call) { return call.emitter.Get() == e; });
        if (stillWaitedOn) continue;
        e->onParticleFinished.RemoveAllListeners();
        e->onLastParticleFinished.RemoveAllListeners();
    }
}

}  // namespace game
