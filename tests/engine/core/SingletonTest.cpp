#include "engine/core/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The first live instance stays; a later one logs and destroys its object, as the game's managers do.
class FirstManager final : public Component, public Singleton<FirstManager, SingletonPolicy::FirstLiveWins> {
protected:
    void Awake() override {
        if (!RegisterInstance(this)) {
            Log::Error("More than one {0}", Name());
            Destroy(gameObject());
        }
    }
};

class LatestManager final : public Component, public Singleton<LatestManager, SingletonPolicy::LatestWins> {
protected:
    void Awake() override { RegisterInstance(this); }
};

TEST(SingletonTest, TheFirstLiveInstanceWinsAndALaterOneIsToldSo) {
    harness::Harness h(NIBBOLT_TEST_FIXTURES "/core");
    auto* first = GameObject::Create("First")->AddComponent<FirstManager>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<FirstManager>();
    EXPECT_EQ(FirstManager::Instance(), first);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "More than one Second"));

    // Once the first is gone, the next one to register takes its place.
    Object::Destroy(first->gameObject());
    EXPECT_EQ(FirstManager::Instance(), nullptr);
    auto* third = GameObject::Create("Third")->AddComponent<FirstManager>();
    EXPECT_EQ(FirstManager::Instance(), third);
}

TEST(SingletonTest, TheLatestInstanceWins) {
    harness::Harness h(NIBBOLT_TEST_FIXTURES "/core");
    auto* first = GameObject::Create("First")->AddComponent<LatestManager>();
    EXPECT_EQ(LatestManager::Instance(), first);
    auto* second = GameObject::Create("Second")->AddComponent<LatestManager>();
    EXPECT_EQ(LatestManager::Instance(), second);
    // The earlier one does not come back when the latest goes.
    Object::Destroy(second);
    EXPECT_EQ(LatestManager::Instance(), nullptr);
    EXPECT_FALSE(first->IsDestroyed());
}

TEST(SingletonTest, AnInstanceOfAnUnloadedSceneReadsAsNone) {
    harness::Harness h(NIBBOLT_TEST_FIXTURES "/core");
    h.LoadScene("Other");
    auto* scoped = h.Find("Other")->AddComponent<FirstManager>();
    GameObject* kept = GameObject::Create("Kept");
    h.Engine().DontDestroyOnLoad(kept);
    auto* latest = kept->AddComponent<LatestManager>();
    ASSERT_EQ(FirstManager::Instance(), scoped);

    h.LoadScene("Other");
    EXPECT_EQ(FirstManager::Instance(), nullptr);
    EXPECT_EQ(LatestManager::Instance(), latest);  // kept across the load

    // A new scene's first instance takes the place of the unloaded one.
    auto* next = h.Find("Other")->AddComponent<FirstManager>();
    EXPECT_EQ(FirstManager::Instance(), next);
}

TEST(SingletonTest, AnInstanceOfAFinishedEngineReadsAsNone) {
    {
        harness::Harness h;
        GameObject::Create("Run")->AddComponent<FirstManager>();
        ASSERT_NE(FirstManager::Instance(), nullptr);
    }
    EXPECT_EQ(FirstManager::Instance(), nullptr);
}

}  // namespace
}  // namespace engine
