/*
 * Tests a pool that clones a template when it has nothing stored and otherwise hands back the
 * object stored last, switched on again. Stored objects are switched off but keep their state, so
 * a user has to reset what matters. The second half covers the pool as a scene component: the
 * first one in a scene becomes the shared instance, and a later one logs an error but goes on
 * working by itself.
 */
#include "game/Utils/ComponentPool.h"
#include "game/Utils/SingletonComponentPool.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

// The smallest component worth pooling: its kind shows which template a copy came from, and being
// a visited field it can be set from scene JSON.
class PooledThing final : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor& v) override { v.Field("kind", kind); }
    std::string kind;
};
ENGINE_REGISTER_COMPONENT(PooledThing);

// Adds nothing of its own; it gives the pool template a concrete type that can be registered and
// named in a scene.
class PooledThingPool final : public SingletonComponentPool<PooledThing> {};
ENGINE_REGISTER_COMPONENT(PooledThingPool);

PooledThing* MakeTemplate(const std::string& kind) {
    auto* go = engine::GameObject::Create(kind);
    // A position other than the origin, so that a copy that lost its transform would be noticed.
    go->transform()->SetPosition({1, 2, 0});
    auto* thing = go->AddComponent<PooledThing>();
    thing->kind = kind;
    return thing;
}

TEST(ComponentPool, HandsOutTheLastStoredObjectSwitchedOnAsItWasStored) {
    // Declared before the pool in each test, so it is destroyed after it and the pool's objects
    // have an engine as long as the pool lives.
    engine::Engine engine;
    ComponentPool<PooledThing> pool(MakeTemplate("apple"));

    PooledThing* first = pool.GetResource();
    EXPECT_EQ(first->gameObject()->Name(), "apple(Clone)");
    EXPECT_EQ(first->transform()->Position(), engine::Vector3(1, 2, 0));
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    first->transform()->SetPosition({5, 5, 0});

    pool.Store(first);
    EXPECT_FALSE(first->gameObject()->ActiveSelf());
    PooledThing* again = pool.GetResource();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject()->ActiveSelf());
    // Still where it was put before storing and not back at the template's (1, 2, 0): the pool
    // does not reset what it hands out.
    EXPECT_EQ(again->transform()->Position(), engine::Vector3(5, 5, 0));
}

TEST(ComponentPool, StoredObjectsComeBackLastInFirstOut) {
    engine::Engine engine;
    ComponentPool<PooledThing> pool(MakeTemplate("apple"));
    PooledThing* a = pool.GetResource();
    PooledThing* b = pool.GetResource();
    EXPECT_NE(a, b);
    pool.Store(a);
    pool.Store(b);
    EXPECT_EQ(pool.GetResource(), b);
    EXPECT_EQ(pool.GetResource(), a);

    // A list is stored in its own order, so b goes in last and comes out first, leaving a inside
    // for Cleanup to forget.
    pool.Store(std::vector<PooledThing*>{a, b});
    EXPECT_EQ(pool.GetResource(), b);
    pool.Cleanup();
    EXPECT_NE(pool.GetResource(), a);  // forgotten: a fresh copy instead
}

TEST(ComponentPool, CopiesEachOfSeveralTemplatesAboutEquallyOften) {
    engine::Engine engine;
    // A fixed seed makes the random picks the same on each run, so the bounds below cannot fail by
    // chance.
    Extensions::SharedRandom().Seed(2024);
    ComponentPool<PooledThing>::TemplateList templates{MakeTemplate("a"), MakeTemplate("b"), MakeTemplate("c")};
    ComponentPool<PooledThing> pool(&templates);
    std::map<std::string, int> counts;
    // Nothing is stored back, so each call has to make a copy. Over three templates 900 copies
    // average 300 each, and the bounds allow about a fifth either way.
    for (int i = 0; i < 900; ++i) ++counts[pool.GetResource()->kind];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [kind, count] : counts) {
        EXPECT_GT(count, 240) << kind;
        EXPECT_LT(count, 360) << kind;
    }
}

TEST(ComponentPool, MissingTemplatesFailAtOnce) {
    engine::Engine engine;
    PooledThing* destroyed = MakeTemplate("gone");
    // No frame runs between this and the constructor below, so the pool has to notice the
    // destroyed template at once.
    engine::Object::Destroy(destroyed->gameObject());
    ComponentPool<PooledThing>::TemplateList empty;

    // A typed null, so that the constructor taking a list is the one called.
    const ComponentPool<PooledThing>::TemplateList* missing = nullptr;

    EXPECT_THROW(ComponentPool<PooledThing>{engine::Handle<PooledThing>()}, NullReferenceError);
    EXPECT_THROW(ComponentPool<PooledThing>{engine::Handle<PooledThing>(destroyed)}, NullReferenceError);
    EXPECT_THROW(ComponentPool<PooledThing>{missing}, NullReferenceError);
    EXPECT_THROW(ComponentPool<PooledThing>{&empty}, NullReferenceError);
}

// A scene with a template object and the given number of pools pointing at it.
engine::Json PoolScene(int pools) {
    engine::Json objects = engine::Json::array();
    objects.push_back({{"id", 1}, {"name", "Product"}, {"components", {{{"type", "PooledThing"}, {"kind", "apple"}}}}});
    // Pool ids start at 10, clear of the template's id 1, to which each pool points.
    for (int i = 0; i < pools; ++i)
        objects.push_back({{"id", 10 + i},
                           {"name", "Pool " + std::to_string(i + 1)},
                           {"components", {{{"type", "PooledThingPool"}, {"template", 1}}}}});
    return engine::Json{{"objects", objects}};
}

TEST(SingletonComponentPool, TheFirstPoolOfASceneIsTheInstanceAndALaterOneKeepsItsOwn) {
    engine::Engine engine;
    engine::LogCapture log;
    // The scene's name decides its content: "Two pools" gets two, any other name gets one.
    engine.SetSceneLoader([](engine::Engine&, const std::string& name) {
        engine::SceneBuilder::Build(PoolScene(name == "Two pools" ? 2 : 1), name);
    });
    engine.LoadSceneNow("Two pools");

    auto pools = engine.FindObjectsOfType<PooledThingPool>();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(PooledThingPool::Instance(), pools[0]);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "Pool 2 - There is more than one instance of the singleton pool PooledThingPool"}));
    // The surplus pool is not disabled: it clones the same template and gets back what was stored
    // in it.
    PooledThing* fromSecond = pools[1]->GetResource();
    EXPECT_EQ(fromSecond->kind, "apple");
    pools[1]->Store(fromSecond);
    EXPECT_EQ(pools[1]->GetResource(), fromSecond);

    // The next scene's pool takes over; the old one is gone with its scene.
    log.Clear();
    engine.LoadSceneNow("One pool");
    auto fresh = engine.FindObjectsOfType<PooledThingPool>();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(PooledThingPool::Instance(), fresh[0]);
    // Replacing the instance through a scene change must not be taken for a second instance.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
