#pragma once
// What a player sees of the test ads in a window: a shown ad covers the canvas with a countdown, offers Skip
// after a few seconds and Close at its end; a shown banner is a strip at its position. Pure state and drawing:
// the ad service opens and closes it, feeds it time and asks what a pointer hit.
#include "engine/platform/ads/AdTypes.h"
#include "engine/render/Renderer2D.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class AdOverlay {
public:
    static constexpr float kDurationSeconds = 15.0f;
    static constexpr float kSkipAfterSeconds = 5.0f;

    enum class Hit { None, Ad, Skip, Close, Banner };

    void OpenAd(std::string adUnitId);
    void CloseAd() { _adUnitId.reset(); }
    bool AdOpen() const { return _adUnitId.has_value(); }
    // Unscaled seconds: an ad plays on whatever the game does with its time scale.
    void Advance(float seconds);

    // Whole seconds left of the ad, rounded up; 0 once it has played to the end.
    int32_t SecondsLeft() const;
    bool SkipAvailable() const;
    bool CloseAvailable() const;

    void ShowBanner(BannerPosition position);
    void HideBanner() { _bannerVisible = false; }
    void SetBannerPosition(BannerPosition position) { _bannerPosition = position; }
    bool BannerVisible() const { return _bannerVisible; }

    // Canvas rectangles (1080x1920, y up).
    RectF BannerRect() const;
    static RectF SkipButtonRect();
    static RectF CloseButtonRect();

    // What a pointer at this canvas point touches: an open ad takes the whole canvas.
    Hit HitTest(Vector2 canvasPoint) const;
    void Draw(Renderer2D& renderer) const;

private:
    std::optional<std::string> _adUnitId;
    double _elapsed = 0.0;  // a sum of many frame times
    bool _bannerVisible = false;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
};

}  // namespace engine
