// Every market scene carries the floor's services once: the sound service with its two sources (the music
// waiting for the setting), the camera manager on the main camera's follow rig, and the buff offer loop.
#include "game/Buffs/BuffManager.h"
#include "game/Cameras/CameraManager.h"
#include "game/Content/ShippedContent.h"
#include "game/SFX/SFXManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace game::content {
namespace {

class MarketSceneServices : public ShippedContent {};

TEST_F(MarketSceneServices, EachMarketSceneHasOneOfEachService) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        harness::Harness h;
        PlayNewGameIn(market->MarketType);
        h.LoadScene(market->Scene);
        h.Step(2);
        EXPECT_EQ(h.Engine().FindObjectsOfType<SFXManager>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<CameraManager>().size(), 1u);
        EXPECT_EQ(h.Engine().FindObjectsOfType<BuffManager>().size(), 1u);
        ASSERT_NE(CameraManager::Instance(), nullptr);
        EXPECT_EQ(CameraManager::Instance()->gameObject(), engine::Camera::Main()->gameObject());
        EXPECT_EQ(engine::Camera::Main()->orthographicSize, CameraManager::DEFAULT_ZOOM);
        auto sources = h.Find("MarketServices/SFXManager")->GetComponents<engine::AudioSource>();
        ASSERT_EQ(sources.size(), 2u);
        EXPECT_TRUE(sources[1]->IsPlaying());  // music is on in a new game
        EXPECT_TRUE(sources[1]->loop);
        EXPECT_NE(sources[1]->clip, nullptr);
    }
}

}  // namespace
}  // namespace game::content
