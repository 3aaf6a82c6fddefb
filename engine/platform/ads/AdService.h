#pragma once
// The ad service the game's ad managers talk to, in test mode: nothing reaches a network. It initialises with a
// game identifier, loads and shows full-screen ads by ad unit id, and shows a banner at a position. Every answer
// comes on a later frame, in the Tasks phase, never inside the request. What it answers follows a script (per ad
// unit or a default); in a window a shown ad is an overlay the player skips or closes. Every request is logged.
// Reach it with Engine::Current().System<AdService>().
#include "engine/core/EngineSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/ads/AdOverlay.h"
#include "engine/platform/ads/AdScript.h"
#include "engine/platform/ads/BannerOptions.h"
#include "engine/platform/ads/IAdInitializationListener.h"
#include "engine/platform/ads/IAdLoadListener.h"
#include "engine/platform/ads/IAdShowListener.h"
#include "engine/platform/ads/ListenerRef.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class AdRequest { Initialize, Load, Show, SetBannerPosition, LoadBanner, ShowBanner, HideBanner };

// One request as the service received it; the argument is the game id, the ad unit id or the banner position.
struct AdCall {
    AdRequest request;
    std::string argument;
    bool operator==(const AdCall&) const = default;
};

class AdService final : public EngineSystem {
public:
    bool IsSupported() const { return _supported; }
    bool IsInitialized() const { return _initialization == Initialization::Done; }
    void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener* listener);
    const std::string& GameId() const { return _gameId; }
    bool TestMode() const { return _testMode; }

    // Full-screen ads. Showing needs a loaded unit and takes its load: the next show needs a new load.
    void Load(const std::string& adUnitId, IAdLoadListener* listener);
    void Show(const std::string& adUnitId, IAdShowListener* listener);
    bool IsLoaded(const std::string& adUnitId) const { return _loaded.contains(adUnitId); }
    // From an accepted show request to its completion (for ever when the script never answers).
    bool IsShowing() const { return _showing.has_value(); }

    // Banner: one at a time, bottom centre unless set otherwise.
    void SetBannerPosition(BannerPosition position);
    BannerPosition GetBannerPosition() const { return _bannerPosition; }
    void LoadBanner(const std::string& adUnitId, BannerLoadOptions options);
    void ShowBanner(const std::string& adUnitId, BannerShowOptions options);
    void HideBanner();
    // As requested; the overlay follows when the answer comes.
    bool IsBannerShown() const { return _bannerShown; }

    // Scripting.
    void SetSupported(bool supported) { _supported = supported; }
    void ScriptInitialization(AdInitializationScript script) { _initializationScript = std::move(script); }
    void ScriptAdUnit(const std::string& adUnitId, AdUnitScript script) { _unitScripts[adUnitId] = std::move(script); }
    void ScriptDefault(AdUnitScript script) { _defaultScript = std::move(script); }
    const std::vector<AdCall>& Calls() const { return _calls; }

    // Window: draw after the game and the UI; feed the pointer every frame, before the UI routes it.
    // HandlePointer takes the overlay's pointer edges out of the frame's input, so the UI below never sees them:
    // every press and release while an ad is open, and a press that goes down on the banner with its release. A
    // press it took acts on what it comes up on (Skip, Close, the ad, the banner). A press that went down in the
    // game stays the game's, wherever it comes up, until an ad opens over it. Answers whether it took an edge.
    void DrawOverlay(Renderer2D& renderer) const { _overlay.Draw(renderer); }
    bool HandlePointer();
    const AdOverlay& Overlay() const { return _overlay; }

    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tasks); }
    void Run(FramePhase phase) override;

private:
    enum class Initialization { NotStarted, Pending, Done };

    const AdUnitScript& ScriptFor(const std::string& adUnitId) const;
    void StartScriptedShow(const std::string& adUnitId, ListenerRef<IAdShowListener> listener,
                           const AdUnitScript& script);
    void FinishOverlayAd(AdShowCompletionState state);
    bool TakePress(Vector2 windowPixels);
    bool TakeRelease(Vector2 windowPixels);
    void ActOnRelease(AdOverlay::Hit hit);

    bool _supported = true;
    Initialization _initialization = Initialization::NotStarted;
    std::string _gameId;
    bool _testMode = false;
    std::set<std::string> _loaded;
    std::optional<std::string> _showing;
    ListenerRef<IAdShowListener> _overlayListener;

    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    std::optional<std::string> _bannerLoaded;
    bool _bannerShown = false;
    BannerShowOptions _bannerShowOptions;

    AdInitializationScript _initializationScript;
    AdUnitScript _defaultScript;
    std::map<std::string, AdUnitScript> _unitScripts;
    std::vector<AdCall> _calls;

    AdOverlay _overlay;
    // The press being held went down on the overlay.
    bool _pressTaken = false;
    MainThreadQueue _answers;
};

}  // namespace engine
