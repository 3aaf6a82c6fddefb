#pragma once
// What every run of the game puts on its engine, windowed or headless: the input (with the --input replay and
// clicks on named UI objects), the open ad above the UI taking the pointer, the UI and the ad drawn as
// overlays of the frame, and the reaping of the browser openers the game started.
namespace engine {

class Engine;
struct RunOptions;

class StandardSystems {
public:
    static constexpr int kUiOverlayOrder = 100;
    static constexpr int kAdOverlayOrder = 1000;

    static void Install(Engine& engine, const RunOptions& options);
};

}  // namespace engine
