#pragma once
// Application services the game calls (quit, target frame rate, debug-build flag, running platform, log
// switch) and Run, the executable's loop.
#include "engine/base/RunOptions.h"
#include "engine/events/Event.h"
#include "engine/platform/FrameDriver.h"

#include <optional>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

class Application {
public:
    static constexpr const char* LaunchScene = "Launch";

    // Asks the running engine to stop after the current frame; does nothing when no engine runs.
    static void Quit();

    // Frames per second a window loop aims at; -1 (the default) leaves it to the platform. Headless runs go
    // as fast as they can whatever it says.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // True in the CMake Debug build (NIBBOLT_DEBUG_BUILD).
    static bool IsDebugBuild();

    // The platform this build runs on; tests may pretend to run on another (none restores the real one).
    static RuntimePlatform Platform();
    static void OverridePlatform(std::optional<RuntimePlatform> platform);

    // Raised by the window when it gains (true) or loses (false) the input focus; pending work that must not be
    // lost (a queued save) is written when the game goes to the background.
    static Event<bool>& FocusChanged();

    // The game's log switch (Log::SetEnabled).
    static void SetLogEnabled(bool enabled);
    static bool LogEnabled();

    // Runs the game: the authored data from options.AssetsDirectory (the shipped assets by default), the data
    // directory from options.DataDirectory (the default one on first use otherwise), the seed, then the launch
    // scene and frames as the driver paces them until it ends the run or the game quits; then the screenshot of
    // the last frame when options.Screenshot asks for one. Returns the exit
    // status: 0 on a normal end, 1 when an exception escapes a scene load or the run; its message is then
    // the last error line of the log, written even when the game switched the log off.
    static int Run(const RunOptions& options, FrameDriver& driver);
};

}  // namespace engine
