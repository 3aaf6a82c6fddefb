#pragma once
// When buff offers appear: as the market scene starts (or, during the main tutorial, as the tutorial ends) and
// then every 20 seconds, the offers not taken are withdrawn and one random buff that is not shown is offered.
// The latest instance wins.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"

namespace game {

class BuffManager final : public engine::Component,
                          public engine::Singleton<BuffManager, engine::SingletonPolicy::LatestWins> {
public:
    static constexpr float OfferIntervalSeconds = 20.0f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> ShowAndHideBuffs();
    void StartOffering();

    // Removed with the manager, so a tutorial that ends after the scene is gone reaches nothing.
    engine::Subscription _ftueFinished;
};

}  // namespace game
