#pragma once
// The banner, one for the whole run (the first copy in a market scene persists; later copies destroy
// themselves): loaded once the ad service is ready and shown as soon as it loads, for the rest of the run, only
// while the forced-ads rule holds. A failed load is retried at once, a limited number of times per run.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Singleton.h"
#include "engine/platform/ads/AdTypes.h"

#include <cstdint>
#include <string>

namespace game {

class BannerAdManager final : public engine::Component,
                              public engine::Singleton<BannerAdManager, engine::SingletonPolicy::FirstLiveWins> {
public:
    engine::BannerPosition _bannerPosition = engine::BannerPosition::BottomCenter;
    std::string _androidAdUnitId = "Main_banner";
    // Kept for the scene data: every platform uses the Android unit.
    std::string _iOSAdUnitId = "Banner_iOS";
    // Load retries left for the run.
    int32_t attempts = 5;

    void VisitFields(engine::FieldVisitor& v) override;

    const std::string& AdUnitId() const { return _adUnitId; }

    void LoadBanner();
    void ShowBannerAd();
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);

protected:
    void Awake() override;
    void Start() override;

private:
    std::string _adUnitId;
};

}  // namespace game
