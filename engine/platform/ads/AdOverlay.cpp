/*
 * Keeps the state of one full-screen ad and one banner, and derives from it what is drawn and what
 * a pointer hits. An ad is open exactly while _adUnitId holds a value, and its elapsed time alone
 * decides between countdown, Skip and Close. Draw and HitTest use the same rectangles and the same
 * availability checks, so a button can be hit only when it is also drawn; a change to one must be
 * made in both.
 */
#include "engine/platform/ads/AdOverlay.h"

#include <cmath>

namespace engine {

namespace {
constexpr Vector2 kCanvas = Renderer2D::ReferenceSize();
constexpr Vector2 kBannerSize{900.0f, 140.0f};
constexpr Color kAdBackground{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kButton{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kBanner{0.2f, 0.25f, 0.35f, 1.0f};

void DrawButton(Renderer2D& renderer, const RectF& rect, std::string_view label) {
    renderer.DrawRect(rect, kButton);
    TextStyle style;
    style.size = 48.0f;
    style.bold = true;
    renderer.DrawText(label, style, rect);
}
}  // namespace

void AdOverlay::OpenAd(std::string adUnitId) {
    // CloseAd leaves _elapsed as it was, so the reset here is what gives the next ad its full
    // countdown.
    _adUnitId = std::move(adUnitId);
    _elapsed = 0.0;
}

void AdOverlay::Advance(float seconds) {
    if (AdOpen()) _elapsed += seconds;
}

int32_t AdOverlay::SecondsLeft() const {
    const double left = kDurationSeconds - _elapsed;
    // Rounding up keeps the countdown from showing 0 early: with 14.5 s elapsed, 0.5 s is left and
    // 1 is shown. It reaches 0 at 15 s, just when Close becomes available.
    return left > 0.0 ? static_cast<int32_t>(std::ceil(left)) : 0;
}

// Skip is offered from 5 s up to but not including 15 s, then gives way to Close, so the two are
// never available together.
bool AdOverlay::SkipAvailable() const { return AdOpen() && _elapsed >= kSkipAfterSeconds && !CloseAvailable(); }
bool AdOverlay::CloseAvailable() const { return AdOpen() && _elapsed >= kDurationSeconds; }

void AdOverlay::ShowBanner(BannerPosition position) {
    _bannerPosition = position;
    _bannerVisible = true;
}

RectF AdOverlay::BannerRect() const {
    const float left = 0.0f;
    // On the 1080x1920 canvas the 900x140 banner gets x = 0, 90 or 180 and y = 0, 890 or 1780.
    // With y up, the corner is the lower left one.
    const float center = (kCanvas.x - kBannerSize.x) * 0.5f;
    const float right = kCanvas.x - kBannerSize.x;
    const float bottom = 0.0f;
    const float top = kCanvas.y - kBannerSize.y;
    const float middle = (kCanvas.y - kBannerSize.y) * 0.5f;
    Vector2 corner;
    switch (_bannerPosition) {
        case BannerPosition::TopLeft: corner = {left, top}; break;
        case BannerPosition::TopCenter: corner = {center, top}; break;
        case BannerPosition::TopRight: corner = {right, top}; break;
        case BannerPosition::BottomLeft: corner = {left, bottom}; break;
        case BannerPosition::BottomCenter: corner = {center, bottom}; break;
        case BannerPosition::BottomRight: corner = {right, bottom}; break;
        case BannerPosition::Center: corner = {center, middle}; break;
    }
    return {corner.x, corner.y, kBannerSize.x, kBannerSize.y};
}

RectF AdOverlay::SkipButtonRect() { return {(kCanvas.x - 400.0f) * 0.5f, 120.0f, 400.0f, 140.0f}; }
RectF AdOverlay::CloseButtonRect() { return {kCanvas.x - 240.0f, kCanvas.y - 180.0f, 200.0f, 140.0f}; }

AdOverlay::Hit AdOverlay::HitTest(Vector2 canvasPoint) const {
    if (AdOpen()) {
        if (CloseAvailable() && CloseButtonRect().Contains(canvasPoint)) return Hit::Close;
        if (SkipAvailable() && SkipButtonRect().Contains(canvasPoint)) return Hit::Skip;
        // A button that is not available yet counts as plain ad, and the banner cannot be hit
        // while an ad is open.
        return Hit::Ad;
    }
    if (_bannerVisible && BannerRect().Contains(canvasPoint)) return Hit::Banner;
    return Hit::None;
}

void AdOverlay::Draw(Renderer2D& renderer) const {
    TextStyle text;
    text.color = Color::White();
    if (_bannerVisible) {
        RectF banner = BannerRect();
        renderer.DrawRect(banner, kBanner);
        text.size = 44.0f;
        renderer.DrawText("Test banner", text, banner);
    }
    if (!AdOpen()) return;

    // The background is opaque and drawn after the banner, so an open ad hides it.
    renderer.DrawRect({0.0f, 0.0f, kCanvas.x, kCanvas.y}, kAdBackground);
    text.size = 80.0f;
    text.bold = true;
    renderer.DrawText("Test ad", text, {0.0f, 1000.0f, kCanvas.x, 160.0f});
    text.size = 44.0f;
    text.bold = false;
    renderer.DrawText(*_adUnitId, text, {0.0f, 880.0f, kCanvas.x, 100.0f});

    if (CloseAvailable()) {
        DrawButton(renderer, CloseButtonRect(), "Close");
        return;
    }
    text.size = 64.0f;
    // The countdown stands where the Close button will appear.
    renderer.DrawText(std::to_string(SecondsLeft()), text, CloseButtonRect());
    if (SkipAvailable()) DrawButton(renderer, SkipButtonRect(), "Skip");
}

}  // namespace engine
