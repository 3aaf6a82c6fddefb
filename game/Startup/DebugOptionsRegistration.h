#pragma once
// The debug options panel's cheats and test saves, in debug builds only: three currency gifts, completing the
// current market, and four prepared saves that replace the running one, are written at once and quit the game
// (the next start repairs them like any saved game).
#ifdef NIBBOLT_DEBUG_BUILD
#include "engine/platform/debug/DebugOptions.h"

#include <string>

namespace game {

class DebugOptionsRegistration {
public:
    static constexpr const char* Category = "Default";
    // Test saves are read from this folder of the resources, as <resource name>.json.
    static constexpr const char* TestSavesFolder = "testsaves";

    static void Register(engine::DebugOptions& options);

    // A missing or unreadable test save throws before anything changes: the running save stays and the game
    // goes on.
    static void LoadTestSave(const std::string& resourceName);
};

}  // namespace game
#endif  // NIBBOLT_DEBUG_BUILD
