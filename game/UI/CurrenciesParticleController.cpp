/*
 * Runs reward showers on particle emitters and turns their end into a task that callers can await.
 * PlayAnimationAsync picks who plays; Play starts the emitter, adds listeners to it and records
 * the call in _pending with a deadline. A recorded call is completed either by the emitter's last
 * particle or by Release, which Update calls for passed deadlines and OnDisable and OnDestroy call
 * for the rest. The call's completion source is the shared sign, read by listeners and Release
 * alike, that it is over.
 */
#include "game/UI/CurrenciesParticleController.h"

#include "game/SFX/SFXManager.h"
#include "game/Utils/Exceptions.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(CurrenciesParticleController);

namespace {

engine::Task<void> Completed() {
    engine::TaskCompletionSource<void> done;
    done.SetResult();
    return done.GetTask();
}

// The caller hears only that the fly-in is over, however it ended.
engine::Task<void> Ending(engine::Task<bool> flyIn) { (void)co_await flyIn; }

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

// Empty until SetFlyIn fills it. A function-local static is built on first use, so it is ready
// whatever the order of static initialization.
CurrenciesParticleController::FlyIn& CurrenciesParticleController::Scripted() {
    static FlyIn flyIn;
    return flyIn;
}

// A scripted fly-in wins over the scene's controller. With neither, the caller gets a task that is
// already complete, so it need not test for a controller.
engine::Task<void> CurrenciesParticleController::PlayAnimationAsync(CurrencyType currencyType, int32_t amount) {
    if (const auto& scripted = Scripted()) return scripted(currencyType, amount);
    if (CurrenciesParticleController* controller = Instance()) return controller->Play(currencyType, amount);
    return Completed();
}

void CurrenciesParticleController::SetFlyIn(FlyIn flyIn) { Scripted() = std::move(flyIn); }

void CurrenciesParticleController::Awake() { RegisterInstance(this); }

engine::Task<void> CurrenciesParticleController::Play(CurrencyType currencyType, int32_t amount) {
    if (!IsActiveAndEnabled()) return Completed();
    engine::TaskCompletionSource<bool> done;
    engine::Handle<engine::UIParticleEmitter> played;
    try {
        // Sounds and EmitterFor throw before the emitter is started, so a missing sound service or
        // emitter means no shower: the catch below logs it and completes the call.
        Sounds().PlaySFX(rewardPopSound, rewardPopSoundVolume);
        engine::UIParticleEmitter& emitter = EmitterFor(currencyType);
        played = &emitter;
        // The amount sets only how many particles fly, held between 2 and 25: 0 or 1 gives 2, 10
        // gives 10 and 500 gives 25.
        emitter.particlesPerRun = std::max(std::min(amount, MaxParticles), MinParticles);
        emitter.Play();
        PlayUnitSoundsOf(currencyType, emitter, done);
        // The first last particle after this call ends every call waiting on the emitter: each one's handler
        // runs in that raise, and the first clears them all for the next run.
        emitter.onLastParticleFinished.AddListener([done, played]() mutable {
            if (engine::UIParticleEmitter* finished = played.Get()) {
                finished->onParticleFinished.RemoveAllListeners();
                finished->onLastParticleFinished.RemoveAllListeners();
            }
            done.SetResult(true);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(this, "Error playing animation");
        engine::Log::Error(this, "{0}", e.what());
        done.SetResult(false);
    }
    // A call that failed above is already complete and is not recorded. For the others the
    // deadline is a point in time: a call made at 100 s with a timeout of 5 s is let go by the
    // first Update at or after 105 s.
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
    // Covers both a currency value with no case above and an emitter handle that is empty.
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
        if (done.IsCompleted()) return;
        if (SFXManager* sounds = SFXManager::Instance()) sounds->PlaySFX(sound, volume);
    });
}

// Takes the slowest emitter, whichever one is playing, and skips empty handles. Runs of 1 + 2 and
// 0.5 + 1 seconds give 3, so the timeout is 5; with no emitters it is the margin alone, 2.
float CurrenciesParticleController::SafetyTimeoutSeconds() const {
    float longestRun = 0.0f;
    for (const auto* emitter : {&moneyParticleEmitter, &gemsParticleEmitter, &ticketsParticleEmitter})
        if (const engine::UIParticleEmitter* e = emitter->Get())
            longestRun = std::max(longestRun, e->emissionDuration + e->flightDuration);
    return longestRun + SafetyMarginSeconds;
}

void CurrenciesParticleController::Update() {
    const double now = engine::Time::TimeSinceStart();
    Release([now](const PendingFlyIn& call) { return call.deadline <= now; });
}

void CurrenciesParticleController::OnDisable() {
    Release([](const PendingFlyIn&) { return true; });
}

void CurrenciesParticleController::OnDestroy() {
    Release([](const PendingFlyIn&) { return true; });
}

// Completes and removes the matching calls first, then clears emitters, because the second pass
// must see only the calls that are left. When one of two calls on an emitter expires, the other
// still needs the listeners to hear its last particle.
void CurrenciesParticleController::Release(const std::function<bool(const PendingFlyIn&)>& which) {
    std::vector<engine::Handle<engine::UIParticleEmitter>> letGo;
    std::erase_if(_pending, [&](PendingFlyIn& call) {
        // Already completed by the last particle, whose handler cleared the emitter, so only the
        // record is dropped.
        if (call.done.IsCompleted()) return true;
        if (!which(call)) return false;
        call.done.SetResult(false);
        letGo.push_back(call.emitter);
        return true;
    });
    for (const auto& emitter : letGo) {
        engine::UIParticleEmitter* e = emitter.Get();
        if (!e) continue;
        const bool stillWaitedOn = std::any_of(_pending.begin(), _pending.end(),
                                               [e](const PendingFlyIn& call) { return call.emitter.Get() == e; });
        if (stillWaitedOn) continue;
        // Otherwise the listeners of the ended calls would stay on the emitter into its next
        // shower.
        e->onParticleFinished.RemoveAllListeners();
        e->onLastParticleFinished.RemoveAllListeners();
    }
}

}  // namespace game
