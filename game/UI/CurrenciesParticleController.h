#pragma once
// The reward fly-in: a pop sound and a shower of a currency's particles that completes when the last one has
// landed. It only shows a reward: callers credit the currency first, in the step that pays for it, so leaving
// the scene or the game during the fly-in loses nothing. Until the fly-in has landed, the currency displays
// leave the reward out of the balance they show, so the number still rises as the particles arrive. One
// controller per market scene (the latest created is Instance); with none in the scene a fly-in completes at
// once.
//
// No caller waits for ever: a call still pending completes when the controller is disabled or destroyed, and
// once its safety timeout has passed (an emitter that is switched off never reports its last particle).
#include "game/Configuration/CurrencyType.h"
#include "game/GameState/RewardFlyIn.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/UIParticleEmitter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class CurrenciesParticleController final
    : public engine::Component,
      public engine::Singleton<CurrenciesParticleController, engine::SingletonPolicy::LatestWins> {
public:
    using FlyIn = std::function<engine::Task<void>(CurrencyType currencyType, int32_t amount)>;

    static constexpr int32_t MinParticles = 2;
    static constexpr int32_t MaxParticles = 25;
    // Added to the longest a run of the emitters takes to land its last particle.
    static constexpr float SafetyMarginSeconds = 2.0f;

    engine::Handle<engine::UIParticleEmitter> moneyParticleEmitter;
    engine::Handle<engine::UIParticleEmitter> gemsParticleEmitter;
    engine::Handle<engine::UIParticleEmitter> ticketsParticleEmitter;
    std::shared_ptr<const engine::AudioClip> rewardPopSound;
    float rewardPopSoundVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> gemSoundUnitObtained;
    float gemSoundUnitObtainedVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> ticketSoundUnitObtained;
    float ticketSoundUnitObtainedVolume = 1.0f;
    std::shared_ptr<const engine::AudioClip> moneySoundUnitObtained;
    float moneySoundUnitObtainedVolume = 1.0f;

    using Reward = RewardFlyIn::Reward;

    // The fly-in of a reward already credited, played by the scene's controller (or the scripted one a test
    // set); completes at once without either.
    static engine::Task<void> PlayAnimationAsync(CurrencyType currencyType, int32_t amount);
    // The fly-ins of rewards credited together, one after the other. Each display leaves its reward out from
    // this call on until that reward's own fly-in has ended.
    static engine::Task<void> PlayAnimationsAsync(std::vector<Reward> rewards);

    // What a currency's display leaves out: credited rewards whose fly-in has not ended yet.
    static int32_t AmountInFlight(CurrencyType currencyType);
    // The balance as the display shows it: without the amount in flight, and not below 0 for it.
    static int32_t ShownBalance(CurrencyType currencyType, int32_t balance);
    // Raised when an amount in flight changes.
    static engine::Event<>& AmountInFlightChanged();

    // Tests: a scripted fly-in that stands in for the scene's controller while it is set. Null unregisters.
    static void SetFlyIn(FlyIn flyIn);

    // This controller's fly-in. A controller that is switched off plays nothing and completes at once.
    engine::Task<void> Play(CurrencyType currencyType, int32_t amount);
    // Calls still waiting for their last particle.
    size_t PendingCount() const { return _pending.size(); }
    // How long a call waits at most: the slowest emitter's run plus the margin.
    float SafetyTimeoutSeconds() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct PendingFlyIn {
        engine::TaskCompletionSource<bool> done;
        engine::Handle<engine::UIParticleEmitter> emitter;
        double deadline;
    };

    static FlyIn& Scripted();
    static engine::Task<void> FlyInOf(const Reward& reward);

    engine::UIParticleEmitter& EmitterFor(CurrencyType currencyType) const;
    void PlayUnitSoundsOf(CurrencyType currencyType, engine::UIParticleEmitter& emitter,
                          const engine::TaskCompletionSource<bool>& done) const;
    // Completes the calls that match with no and clears the handlers of emitters left without a waiting call.
    void Release(const std::function<bool(const PendingFlyIn&)>& which);

    std::vector<PendingFlyIn> _pending;
};

}  // namespace game
