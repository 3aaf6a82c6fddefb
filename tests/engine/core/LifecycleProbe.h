#pragma once
// A component that writes every engine callback it gets into one shared journal ("Name.Step"), so tests can
// compare the order of steps across objects. A scene can make one step throw ("throwIn": "Update"), and a test
// can hook a step to act from inside it.
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LifecycleProbe : public Component {
public:
    static std::vector<std::string> Journal;
    // Called after every journaled step of every probe.
    static std::function<void(LifecycleProbe&, std::string_view step)> Hook;
    static void Reset();
    // The journal without fixed steps, whose number depends on the frame length.
    static std::vector<std::string> Entries();
    // The entries of one object, in order, without its name and its fixed steps: {"Awake", "OnEnable", ...}.
    static std::vector<std::string> StepsOf(const std::string& objectName);
    // Position of an entry in the journal; -1 when absent.
    static int IndexOf(const std::string& entry);

    std::string throwIn;
    int updates = 0;

    void VisitFields(FieldVisitor& v) override;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(std::string_view step);
};

}  // namespace engine
