/*
 * Holds the process-wide application settings and runs the engine from start to exit code. Run
 * applies the options, builds the engine, attaches the frame driver and loops until a quit request
 * or the driver's end. An exception ends up as one logged line and the result 1.
 */
#include "engine/platform/Application.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/base/PreferencesStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/Screenshot.h"

#include <memory>
#include <string>

namespace engine {

namespace {

struct ApplicationState {
    int targetFrameRate = -1;
    std::optional<RuntimePlatform> platformOverride;
};

ApplicationState& State() {
    // Built on first use, so callers in other static initialisers find it ready.
    static ApplicationState state;
    return state;
}

constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

int Application::TargetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

bool Application::IsDebugBuild() {
#if defined(NIBBOLT_DEBUG_BUILD)
    return true;
#else
    return false;
#endif
}

RuntimePlatform Application::Platform() { return State().platformOverride.value_or(BuildPlatform()); }

void Application::OverridePlatform(std::optional<RuntimePlatform> platform) { State().platformOverride = platform; }

Event<bool>& Application::FocusChanged() {
    static Event<bool> focusChanged;
    return focusChanged;
}

void Application::SetLogEnabled(bool enabled) { Log::SetEnabled(enabled); }

bool Application::LogEnabled() { return Log::Enabled(); }

int Application::Run(const RunOptions& options, FrameDriver& driver) {
    // Declared outside the block so the message outlives the engine, which is destroyed at the
    // block's end.
    std::optional<std::string> fatal;
    {
        std::unique_ptr<Engine> engine;
        try {
            // Seed, asset root and preferences are set before the engine exists, so its
            // construction and the launch scene already find them.
            if (options.Seed) RunOptions::SetProcessSeed(*options.Seed);
            if (options.AssetsDirectory) Resources::SetRoot(*options.AssetsDirectory);
            if (options.DataDirectory) PreferencesStore::Open(*options.DataDirectory);
            engine = std::make_unique<Engine>();
            engine->SetSceneLoader(SceneBuilder::LoadSceneFromAssets);
            StandardSystems::Install(*engine, options);
            driver.Attach(*engine);
            // Detaches the driver on a normal end and on an exception alike. The engine is
            // declared outside the try, so it is still alive then.
            struct Detach {
                FrameDriver& driver;
                Engine& engine;
                ~Detach() { driver.Detach(engine); }
            } detach{driver, *engine};
            engine->LoadSceneNow(LaunchScene);
            while (!engine->QuitRequested()) {
                std::optional<float> delta = driver.NextFrame();
                // No delta means the driver has no more frames; this ends the run as a quit
                // request does.
                if (!delta) break;
                engine->Frame(*delta);
                driver.FrameDone();
            }
            if (options.Screenshot) WriteScreenshot(*engine, *options.Screenshot);
        } catch (const std::exception& e) {
            fatal = e.what();
        } catch (...) {
            fatal = "unknown exception";
        }
        // The scene's destroy steps run here, before the fatal line, so that line stays the last error.
    }
    if (!fatal) return 0;
    // The game may have turned logging off, and the fatal line must still appear.
    Log::SetEnabled(true);
    Log::Error("{0}", *fatal);
    return 1;
}

}  // namespace engine
