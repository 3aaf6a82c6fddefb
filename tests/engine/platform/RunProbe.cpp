/*
 * Counts updates and clock readings in static members, so tests can read them after the engine and
 * its scene are gone. Reset has to run before each new run.
 */
#include "RunProbe.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RunProbe);

int RunProbe::Updates = 0;
std::vector<WallClock::TimePoint> RunProbe::ClockReadings;

void RunProbe::Reset() {
    Updates = 0;
    ClockReadings.clear();
}

void RunProbe::VisitFields(FieldVisitor& v) {
    v.Field("quitAtFrame", quitAtFrame);
    v.Field("loadAtFrame", loadAtFrame);
    v.Field("sceneToLoad", sceneToLoad);
    v.Field("switchLogOff", switchLogOff);
}

void RunProbe::Awake() {
    if (switchLogOff) Application::SetLogEnabled(false);
}

void RunProbe::Update() {
    // Counted first, so the first update is frame 1 and the default of -1 matches no frame.
    ++Updates;
    ClockReadings.push_back(Time::Clock().Now());
    if (Updates == quitAtFrame) Application::Quit();
    if (Updates == loadAtFrame) Engine::Current().LoadScene(sceneToLoad);
}

}  // namespace engine
