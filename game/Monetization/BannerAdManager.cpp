#include "game/Monetization/BannerAdManager.h"

#include "game/Monetization/KeepForTheRun.h"
#include "game/GameState/GameStateViewModel.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/platform/ads/AdService.h"

#include <utility>

template <>
struct engine::EnumNames<engine::BannerPosition> {
    static constexpr std::pair<engine::BannerPosition, const char*> table[] = {
        {engine::BannerPosition::TopLeft, "TopLeft"},
        {engine::BannerPosition::TopCenter, "TopCenter"},
        {engine::BannerPosition::TopRight, "TopRight"},
        {engine::BannerPosition::BottomLeft, "BottomLeft"},
        {engine::BannerPosition::BottomCenter, "BottomCenter"},
        {engine::BannerPosition::BottomRight, "BottomRight"},
        {engine::BannerPosition::Center, "Center"},
    };
};

namespace game {

ENGINE_REGISTER_COMPONENT(BannerAdManager);

void BannerAdManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_bannerPosition", _bannerPosition);
    v.Field("_androidAdUnitId", _androidAdUnitId);
    v.Field("_iOSAdUnitId", _iOSAdUnitId);
    v.Field("attempts", attempts);
}

void BannerAdManager::Awake() {
    KeepForTheRun(*this, RegisterInstance(this));
}

// Runs before the ad service can report its initialisation, which comes on a later frame's task phase.
void BannerAdManager::Start() {
    if (Instance() != this) return;
    _adUnitId = _androidAdUnitId;
    engine::Engine::Current().System<engine::AdService>().SetBannerPosition(_bannerPosition);
}

void BannerAdManager::LoadBanner() {
    if (!GameStateViewModel::ShouldShowForcedAds()) return;
    // The service keeps the callbacks; they reach nothing once this manager is gone.
    engine::Handle<BannerAdManager> self(this);
    engine::BannerLoadOptions options;
    options.loadCallback = [self] {
        if (self) self->OnBannerLoaded();
    };
    options.errorCallback = [self](const std::string& message) {
        if (self) self->OnBannerError(message);
    };
    engine::Engine::Current().System<engine::AdService>().LoadBanner(_adUnitId, std::move(options));
}

void BannerAdManager::OnBannerLoaded() {
    engine::Log::Info("Banner loaded");
    ShowBannerAd();
}

// Nothing in the game hides the banner again, and its click, shown and hidden answers change nothing.
void BannerAdManager::ShowBannerAd() {
    if (!GameStateViewModel::ShouldShowForcedAds()) return;
    engine::Engine::Current().System<engine::AdService>().ShowBanner(_adUnitId, {});
}

void BannerAdManager::OnBannerError(const std::string& message) {
    engine::Log::Info("Banner Error: {0}", message);
    if (attempts <= 0) return;
    // Counted before the retry: however the answer comes, the retries end.
    attempts -= 1;
    LoadBanner();
}

}  // namespace game
