/*
 * Turns the callbacks of three ad listener interfaces into text lines in one list, so a test can
 * compare the order, the arguments and the frame of everything it heard at once. Each callback
 * builds its line and passes it to Record, which adds the frame number.
 */
#pragma once
// Records every ad service callback as one line, prefixed with the frame it came on.
#include "engine/platform/ads/IAdInitializationListener.h"
#include "engine/platform/ads/IAdLoadListener.h"
#include "engine/platform/ads/IAdShowListener.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine::testing {

class AdListenerRecorder : public IAdInitializationListener, public IAdLoadListener, public IAdShowListener {
public:
    void OnInitializationComplete() override { Record("InitializationComplete"); }
    void OnInitializationFailed(AdInitializationError error, const std::string& message) override {
        Record(fmt::format("InitializationFailed {0} {1}", Name(error), message));
    }
    void OnAdLoaded(const std::string& adUnitId) override { Record("Loaded " + adUnitId); }
    void OnAdFailedToLoad(const std::string& adUnitId, AdLoadError error, const std::string& message) override {
        Record(fmt::format("FailedToLoad {0} {1} {2}", adUnitId, Name(error), message));
    }
    void OnAdShowFailure(const std::string& adUnitId, AdShowError error, const std::string& message) override {
        Record(fmt::format("ShowFailure {0} {1} {2}", adUnitId, Name(error), message));
    }
    void OnAdShowStart(const std::string& adUnitId) override { Record("ShowStart " + adUnitId); }
    void OnAdShowClick(const std::string& adUnitId) override { Record("ShowClick " + adUnitId); }
    void OnAdShowComplete(const std::string& adUnitId, AdShowCompletionState state) override {
        Record(fmt::format("ShowComplete {0} {1}", adUnitId, Name(state)));
    }

    // The frame is read when the callback arrives, so a load heard on frame 3 for unit "banner"
    // gives "3: Loaded banner". Being public, it also lets a test put lines of its own between the
    // callbacks.
    void Record(const std::string& line) { Lines.push_back(fmt::format("{0}: {1}", Time::FrameCount(), line)); }

    std::vector<std::string> Lines;
};

}  // namespace engine::testing
