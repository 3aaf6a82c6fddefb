#pragma once
// Fixture of the core tests: a harness on the core fixture content and a clean probe journal.
#include "LifecycleProbe.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace engine {

class CoreTest : public ::testing::Test {
protected:
    CoreTest() { LifecycleProbe::Reset(); }
    ~CoreTest() override { LifecycleProbe::Reset(); }

    // The probe on a named object (active or not).
    LifecycleProbe* Probe(const std::string& name) {
        GameObject* go = h.Find(name);
        return go ? go->GetComponent<LifecycleProbe>() : nullptr;
    }

    harness::Harness h{NIBBOLT_TEST_FIXTURES "/core"};
};

}  // namespace engine
