/*
 * Keeps the shared journal of the probe component and the queries that tests run on it. Engine
 * callbacks end up in Record, which writes the entry, calls the hook and may then throw. The
 * journal and the hook are static, so Reset has to run between tests.
 */
#include "LifecycleProbe.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

ENGINE_REGISTER_COMPONENT(LifecycleProbe);

std::vector<std::string> LifecycleProbe::Journal;
std::function<void(LifecycleProbe&, std::string_view)> LifecycleProbe::Hook;

void LifecycleProbe::Reset() {
    Journal.clear();
    // A hook often captures a test's locals by reference, so it must not outlive that test.
    Hook = nullptr;
}

namespace {
bool IsFixedStep(const std::string& entry) { return entry.ends_with(".FixedUpdate"); }
}  // namespace

std::vector<std::string> LifecycleProbe::Entries() {
    std::vector<std::string> entries;
    for (const auto& entry : Journal)
        if (!IsFixedStep(entry)) entries.push_back(entry);
    return entries;
}

std::vector<std::string> LifecycleProbe::StepsOf(const std::string& objectName) {
    std::vector<std::string> steps;
    // With the dot, "A." does not match "A1.Awake". The search for a second dot leaves out objects
    // whose own name has one: "A.B.Update" is not a step of "A".
    const std::string prefix = objectName + ".";
    for (const auto& entry : Journal)
        if (entry.starts_with(prefix) && entry.find('.', prefix.size()) == std::string::npos && !IsFixedStep(entry))
            steps.push_back(entry.substr(prefix.size()));
    return steps;
}

int LifecycleProbe::IndexOf(const std::string& entry) {
    auto it = std::find(Journal.begin(), Journal.end(), entry);
    return it == Journal.end() ? -1 : static_cast<int>(it - Journal.begin());
}

void LifecycleProbe::VisitFields(FieldVisitor& v) { v.Field("throwIn", throwIn); }

void LifecycleProbe::Record(std::string_view step) {
    // The entry is written before the hook runs and before the throw, so a step that throws is
    // still in the journal. An empty throwIn equals no step name.
    Journal.push_back(Name() + "." + std::string(step));
    if (Hook) Hook(*this, step);
    if (throwIn == step) throw std::runtime_error(Name() + " failed in " + std::string(step));
}

}  // namespace engine
