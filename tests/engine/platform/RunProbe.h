#pragma once
// A launch-scene component for run tests: counts its updates, reads the wall clock each frame, and can quit,
// switch the log off or request a scene load at a given frame.
#include "engine/core/Component.h"
#include "engine/time/WallClock.h"

#include <string>
#include <vector>

namespace engine {

class RunProbe : public Component {
public:
    static int Updates;
    static std::vector<WallClock::TimePoint> ClockReadings;
    static void Reset();

    int quitAtFrame = -1;
    int loadAtFrame = -1;
    std::string sceneToLoad;
    bool switchLogOff = false;

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace engine
