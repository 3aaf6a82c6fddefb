#pragma once
// Keeps one interstitial loaded and shows it when asked, one for the whole run (the first copy in a market
// scene persists; later copies destroy themselves). Loads and shows happen only while the forced-ads rule
// holds; a failed load is retried at once, a limited number of times per run. One show at a time: every
// request completes exactly once.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Singleton.h"
#include "engine/platform/ads/IAdLoadListener.h"
#include "engine/platform/ads/IAdShowListener.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class InterstitialAdsManager final
    : public engine::Component,
      public engine::IAdLoadListener,
      public engine::IAdShowListener,
      public engine::Singleton<InterstitialAdsManager, engine::SingletonPolicy::FirstLiveWins> {
public:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    // Load retries left for the run.
    int32_t attempts = 5;

    void VisitFields(engine::FieldVisitor& v) override;

    bool InterstitialLoaded() const { return _interstitialLoaded; }
    // From a show request to its answer: the ad's close or a show failure.
    bool IsShowing() const { return _shown.has_value(); }
    const std::string& AdUnitId() const { return _adUnitId; }

    void LoadAd();
    // True once the shown ad has closed, however it ended; false when its show fails. Refused by the
    // forced-ads rule, or while an interstitial shows, it answers false at once.
    engine::Task<bool> ShowAdAsync();

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, engine::AdLoadError error, const std::string& message) override;
    void OnAdShowFailure(const std::string& adUnitId, engine::AdShowError error, const std::string& message) override;
    void OnAdShowStart(const std::string&) override {}
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletionState state) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Ends the show in progress, if any; a second answer to it does nothing.
    void AnswerShow(bool closed);

    std::string _adUnitId;
    bool _interstitialLoaded = false;
    std::optional<engine::TaskCompletionSource<bool>> _shown;
};

}  // namespace game
