/*
 * Plays out ad requests from scripts: a request is recorded in _calls and checked, and its answer
 * is queued in _answers, which Run delivers when due. Initialisation must succeed before a load,
 * and a full-screen show uses up its load and holds _showing until its end is delivered. A show
 * scripted as Overlay is ended by the player instead, through the presses and releases that
 * HandlePointer tests against the overlay. Banners keep their own loaded unit and shown flag,
 * apart from _showing.
 */
#include "engine/platform/ads/AdService.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

namespace {
constexpr const char* kNotInitialized = "The ad service is not initialized";
constexpr const char* kEmptyAdUnitId = "The ad unit id is empty";

// NoOutcome ends up as Unknown. Fails, NeverAnswers and Overlay are dealt with in Show and do not
// reach this.
AdShowCompletionState CompletionOf(AdShowOutcome outcome) {
    switch (outcome) {
        case AdShowOutcome::Completed: return AdShowCompletionState::Completed;
        case AdShowOutcome::Skipped: return AdShowCompletionState::Skipped;
        default: return AdShowCompletionState::Unknown;
    }
}
}  // namespace

// ---- initialisation ------------------------------------------------------------------------------------------

void AdService::Initialize(const std::string& gameId, bool testMode, IAdInitializationListener* listener) {
    _calls.push_back({AdRequest::Initialize, gameId});
    ListenerRef<IAdInitializationListener> ref(listener);
    // The helper may capture by reference because it is used only before Initialize returns. The
    // closure it posts runs later, so that one holds copies.
    auto fail = [&](AdInitializationError error, std::string message, CallbackDelay delay) {
        _answers.Post(
            [this, ref, error, message = std::move(message)] {
                _initialization = Initialization::NotStarted;
                if (auto* l = ref.Get()) l->OnInitializationFailed(error, message);
            },
            delay);
    };
    auto complete = [&](CallbackDelay delay) {
        _answers.Post(
            [this, ref] {
                // Set when the answer is delivered, not when it is queued, and before the listener
                // is called, so the listener finds the service already initialised.
                _initialization = Initialization::Done;
                if (auto* l = ref.Get()) l->OnInitializationComplete();
            },
            delay);
    };

    // A repeated call after success is answered with success again, whatever its arguments; the
    // first game id and test mode stay.
    if (_initialization == Initialization::Done) return complete({});
    if (!_supported) return fail(AdInitializationError::InternalError, "Ads are not supported on this device", {});
    if (gameId.empty()) return fail(AdInitializationError::InvalidArgument, "The game id is empty", {});

    _gameId = gameId;
    _testMode = testMode;
    // NeverAnswers queues nothing, so the state then stays Pending.
    _initialization = Initialization::Pending;
    const AdInitializationScript& script = _initializationScript;
    switch (script.outcome) {
        case AdInitializationOutcome::Succeeds: complete(script.delay); break;
        case AdInitializationOutcome::Fails: fail(script.error, script.message, script.delay); break;
        case AdInitializationOutcome::NeverAnswers: break;
    }
}

// ---- full-screen ads -----------------------------------------------------------------------------------------

const AdUnitScript& AdService::ScriptFor(const std::string& adUnitId) const {
    // Callers read the script during the request and copy what the queued answer needs, so
    // changing a script later does not alter an answer already on its way.
    auto it = _unitScripts.find(adUnitId);
    return it != _unitScripts.end() ? it->second : _defaultScript;
}

void AdService::Load(const std::string& adUnitId, IAdLoadListener* listener) {
    _calls.push_back({AdRequest::Load, adUnitId});
    ListenerRef<IAdLoadListener> ref(listener);
    auto fail = [&](AdLoadError error, std::string message, CallbackDelay delay) {
        _answers.Post(
            [ref, adUnitId, error, message = std::move(message)] {
                if (auto* l = ref.Get()) l->OnAdFailedToLoad(adUnitId, error, message);
            },
            delay);
    };

    if (adUnitId.empty()) return fail(AdLoadError::InvalidArgument, kEmptyAdUnitId, {});
    if (!IsInitialized()) return fail(AdLoadError::InitializeFailed, kNotInitialized, {});
    const AdUnitScript& script = ScriptFor(adUnitId);
    switch (script.load) {
        case AdLoadOutcome::Loaded:
            _answers.Post(
                [this, ref, adUnitId] {
                    // The unit counts as loaded only from here, so a Show made during the load
                    // delay fails with NotReady. It is recorded before the listener is called,
                    // which lets OnAdLoaded show the ad straight away.
                    _loaded.insert(adUnitId);
                    if (auto* l = ref.Get()) l->OnAdLoaded(adUnitId);
                },
                script.loadDelay);
            break;
        case AdLoadOutcome::Fails: fail(script.loadError, script.loadMessage, script.loadDelay); break;
        case AdLoadOutcome::NeverAnswers: break;
    }
}

void AdService::Show(const std::string& adUnitId, IAdShowListener* listener) {
    _calls.push_back({AdRequest::Show, adUnitId});
    ListenerRef<IAdShowListener> ref(listener);
    auto fail = [&](AdShowError error, std::string message, CallbackDelay delay) {
        _answers.Post(
            [ref, adUnitId, error, message = std::move(message)] {
                if (auto* l = ref.Get()) l->OnAdShowFailure(adUnitId, error, message);
            },
            delay);
    };

    if (adUnitId.empty()) return fail(AdShowError::InvalidArgument, kEmptyAdUnitId, {});
    if (!IsInitialized()) return fail(AdShowError::NotInitialized, kNotInitialized, {});
    if (_showing) return fail(AdShowError::AlreadyShowing, "An ad is already showing", {});
    if (!IsLoaded(adUnitId)) return fail(AdShowError::NotReady, fmt::format("Ad unit {0} is not loaded", adUnitId), {});
    const AdUnitScript& script = ScriptFor(adUnitId);
    // Like the refusals above, a scripted failure returns before the load is used up, so the unit
    // stays loaded and can be shown again.
    if (script.show == AdShowOutcome::Fails) return fail(script.showError, script.showMessage, script.showDelay);

    _loaded.erase(adUnitId);
    // Claimed at the request, not when the ad starts, so a second valid Show in the same frame
    // gets AlreadyShowing.
    _showing = adUnitId;
    switch (script.show) {
        // Nothing is queued that would clear _showing, so later shows are refused with
        // AlreadyShowing.
        case AdShowOutcome::NeverAnswers: break;
        case AdShowOutcome::Overlay:
            _answers.Post([this, ref, adUnitId] {
                // Kept as a member because the end depends on the pointer; FinishOverlayAd takes
                // it out again.
                _overlayListener = ref;
                _overlay.OpenAd(adUnitId);
                if (auto* l = ref.Get()) l->OnAdShowStart(adUnitId);
            });
            break;
        default: StartScriptedShow(adUnitId, ref, script); break;
    }
}

void AdService::StartScriptedShow(const std::string& adUnitId, ListenerRef<IAdShowListener> listener,
                                  const AdUnitScript& script) {
    _answers.Post([listener, adUnitId] {
        if (auto* l = listener.Get()) l->OnAdShowStart(adUnitId);
    });
    // Queued together with the start, so showDelay counts from the request and not from
    // OnAdShowStart.
    _answers.Post(
        [this, listener, adUnitId, state = CompletionOf(script.show)] {
            // Cleared before the listener is called, so OnAdShowComplete may show another loaded
            // ad at once.
            _showing.reset();
            if (auto* l = listener.Get()) l->OnAdShowComplete(adUnitId, state);
        },
        script.showDelay);
}

void AdService::FinishOverlayAd(AdShowCompletionState state) {
    _overlay.CloseAd();
    // The overlay is gone at once but _showing holds until this answer runs, so a Show in between
    // is still refused. The exchange empties _overlayListener, and the unit id is copied now
    // because the closure resets _showing before using it.
    _answers.Post([this, listener = std::exchange(_overlayListener, {}), adUnitId = _showing.value_or(""), state] {
        _showing.reset();
        if (auto* l = listener.Get()) l->OnAdShowComplete(adUnitId, state);
    });
}

// ---- banner --------------------------------------------------------------------------------------------------

void AdService::SetBannerPosition(BannerPosition position) {
    _calls.push_back({AdRequest::SetBannerPosition, std::string(Name(position))});
    // Kept here as well as in the overlay, since ShowBanner's queued answer passes this value on
    // when it runs; a position set in between is the one used.
    _bannerPosition = position;
    _overlay.SetBannerPosition(position);
}

void AdService::LoadBanner(const std::string& adUnitId, BannerLoadOptions options) {
    _calls.push_back({AdRequest::LoadBanner, adUnitId});
    auto fail = [&](std::string message, CallbackDelay delay) {
        _answers.Post(
            [onError = options.errorCallback, message = std::move(message)] {
                if (onError) onError(message);
            },
            delay);
    };

    if (adUnitId.empty()) return fail(kEmptyAdUnitId, {});
    if (!IsInitialized()) return fail(kNotInitialized, {});
    const AdUnitScript& script = ScriptFor(adUnitId);
    switch (script.load) {
        case AdLoadOutcome::Loaded:
            _answers.Post(
                [this, onLoaded = options.loadCallback, adUnitId] {
                    // One banner unit is held at a time: loading B after A makes ShowBanner refuse
                    // A. Showing does not use the load up, so a hidden banner can be shown again
                    // without a new load.
                    _bannerLoaded = adUnitId;
                    if (onLoaded) onLoaded();
                },
                script.loadDelay);
            break;
        case AdLoadOutcome::Fails: fail(script.loadMessage, script.loadDelay); break;
        case AdLoadOutcome::NeverAnswers: break;
    }
}

void AdService::ShowBanner(const std::string& adUnitId, BannerShowOptions options) {
    _calls.push_back({AdRequest::ShowBanner, adUnitId});
    // The refusal is only logged; no callback in the options is called.
    if (_bannerLoaded != adUnitId) {
        Log::Warning("Banner {0} is not loaded; nothing is shown", adUnitId);
        return;
    }
    _bannerShown = true;
    // Kept beyond the show because the click and hide callbacks are taken from it later.
    _bannerShowOptions = std::move(options);
    _answers.Post([this, onShown = _bannerShowOptions.showCallback] {
        _overlay.ShowBanner(_bannerPosition);
        if (onShown) onShown();
    });
}

void AdService::HideBanner() {
    _calls.push_back({AdRequest::HideBanner, ""});
    // Without a shown banner no hide callback is queued. The flag drops at the request, so a
    // second HideBanner in the same frame ends here too.
    if (!_bannerShown) return;
    _bannerShown = false;
    _answers.Post([this, onHidden = _bannerShowOptions.hideCallback] {
        _overlay.HideBanner();
        if (onHidden) onHidden();
    });
}

// ---- frame ---------------------------------------------------------------------------------------------------

bool AdService::HandlePointer() {
    const bool pressed = Input::PointerPressedThisFrame();
    const bool released = Input::PointerReleasedThisFrame();
    const bool releaseFirst = Input::PointerReleasedBeforePressThisFrame();
    bool pressTaken = false;
    bool releaseTaken = false;
    // One frame can hold both edges, and their order matters because TakePress sets _pressTaken
    // and TakeRelease clears it. For a quick tap the press is handled first, so its own release
    // finds the flag set. When an older press ends and a new one begins, the release goes first
    // and the new press stays recorded for a later frame.
    if (released && releaseFirst) releaseTaken = TakeRelease(Input::PointerReleasePosition());
    if (pressed) pressTaken = TakePress(Input::PointerPressPosition());
    if (released && !releaseFirst) releaseTaken = TakeRelease(Input::PointerReleasePosition());
    if (pressTaken) Input::ConsumePointerPress();
    if (releaseTaken) Input::ConsumePointerRelease();
    return pressTaken || releaseTaken;
}

bool AdService::TakePress(Vector2 windowPixels) {
    // Written for a miss too, so a press outside the ad and banner leaves no earlier claim behind.
    _pressTaken = _overlay.HitTest(Screen::WindowToCanvas(windowPixels)) != AdOverlay::Hit::None;
    return _pressTaken;
}

// An open ad also takes the release of a press that went down in the game before it opened: the game has let go
// of that press already, and the ad acts only on its own.
bool AdService::TakeRelease(Vector2 windowPixels) {
    const bool ours = std::exchange(_pressTaken, false);
    // What happens depends on where the pointer is let go, not where it went down: a press on the
    // ad's picture released over Skip skips.
    if (ours) ActOnRelease(_overlay.HitTest(Screen::WindowToCanvas(windowPixels)));
    // Skip or Close has already closed the overlay by now, so AdOpen alone would let that release
    // through to the game; ours keeps it.
    return ours || _overlay.AdOpen();
}

void AdService::ActOnRelease(AdOverlay::Hit hit) {
    switch (hit) {
        case AdOverlay::Hit::Skip: FinishOverlayAd(AdShowCompletionState::Skipped); break;
        case AdOverlay::Hit::Close: FinishOverlayAd(AdShowCompletionState::Completed); break;
        case AdOverlay::Hit::Ad:
            // The listener is copied, not taken out as at the end of the ad, because the ad stays
            // open and may be clicked again.
            _answers.Post([listener = _overlayListener, adUnitId = _showing.value_or("")] {
                if (auto* l = listener.Get()) l->OnAdShowClick(adUnitId);
            });
            break;
        case AdOverlay::Hit::Banner:
            _answers.Post([onClick = _bannerShowOptions.clickCallback] {
                if (onClick) onClick();
            });
            break;
        // A press that began on the banner and was let go elsewhere does nothing, but its release
        // is still taken.
        case AdOverlay::Hit::None: break;
    }
}

void AdService::Run(FramePhase) {
    // The overlay advances before answers run, so an ad opened by RunDue does not have the current
    // frame's time counted against it.
    _overlay.Advance(Time::UnscaledDeltaTime());
    _answers.RunDue();
}

}  // namespace engine
