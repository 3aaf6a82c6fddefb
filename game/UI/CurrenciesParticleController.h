#pragma once
// The reward fly-in: a pop sound and a shower of a currency's particles that completes when the last one has
// landed. It credits nothing; callers await it and only then add the currency. One controller per market scene
// (the latest created is Instance); with none in the scene a fly-in completes at once.
//
// No caller waits for ever: a call still pending completes when the controller is disabled or destroyed, and
// once its safety timeout has passed (an emitter that is switched off never reports its last particle).
#include "game/Configuration/CurrencyType.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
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

    // The fly-in of the scene's controller (or the scripted one a test set); completes at once without either.
    static engine::Task<void> PlayAnimationAsync(CurrencyType currencyType, int32_t amount);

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

    engine::UIParticleEmitter& EmitterFor(CurrencyType currencyType) const;
    void PlayUnitSoundsOf(CurrencyType currencyType, engine::UIParticleEmitter& emitter,
                          const engine::TaskCompletionSource<bool>& done) const;
    // Completes the calls that match with no and clears the handlers of emitters left without a waiting call.
    void Release(const std::function<bool(const PendingFlyIn&)>& which);

    std::vector<PendingFlyIn> _pending;
};

}  // namespace game
