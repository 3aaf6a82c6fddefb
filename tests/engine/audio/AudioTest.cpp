/*
 * Checks audio clips and AudioSource, mostly against a silent backend that records what was
 * started and lets it play for the clip's length in engine time. Tests start sounds through the
 * fixture's source, move time on with Run, then read IsPlaying and the history. Resource root,
 * clip cache and backend are shared statics, so the fixture sets them before each test and puts
 * them back afterwards. The device tests pick SDL's driver through an environment variable, which
 * has to be set before OpenDevice.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// Five of these frames add up to the 0.25 s of the beep clip.
constexpr float kFrame = 0.05f;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(NIBBOLT_TEST_FIXTURES) + "/render");
        AudioClip::ClearCache();
        Audio::UseSilent();
        beep = AudioClip::Load("beep");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // clip without checking it.
        ASSERT_TRUE(beep);
        source = GameObject::Create("SFX")->AddComponent<AudioSource>();
    }
    // UseSilent also replaces a real device that the test may have opened, so the next test does
    // not inherit it.
    void TearDown() override {
        Resources::SetRoot(NIBBOLT_ASSETS_DIR);
        AudioClip::ClearCache();
        Audio::UseSilent();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _engine.Frame(kFrame);
    }
    const std::vector<SilentAudioBackend::Played>& History() { return Audio::Silent()->History(); }

    Engine _engine;
    std::shared_ptr<const AudioClip> beep;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, AClipKnowsItsLength) {
    EXPECT_NEAR(beep->Length(), 0.25f, 1e-6f);
    EXPECT_EQ(beep->AssetName(), "beep");
    // A clip that is not there gives null, while one whose data is bad throws.
    EXPECT_EQ(AudioClip::Load("missing"), nullptr);
    EXPECT_THROW(AudioClip::Load("broken"), SceneDataError);
}

TEST_F(AudioTest, TheSilentBackendPlaysForTheClipsLength) {
    source->clip = beep;
    source->volume = 0.5f;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Run(4);  // 0.2 s
    EXPECT_TRUE(source->IsPlaying());
    // The fifth frame brings the time to the clip's full length, and reaching it is enough to end
    // the sound.
    Run(1);  // 0.25 s
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(History().size(), 1u);
    EXPECT_EQ(History()[0].clip, "beep");
    EXPECT_EQ(History()[0].volume, 0.5f);
    EXPECT_FALSE(History()[0].loop);
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndPlayRestartsIt) {
    source->clip = beep;
    source->loop = true;
    source->Play();
    // Twenty frames are 1 s, four times the clip's length. The repeats add nothing to the history:
    // its second entry comes from the second Play.
    Run(20);
    EXPECT_TRUE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(History().size(), 2u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapTakeTheSourcesVolumeAndStopWithIt) {
    source->volume = 0.8f;
    source->PlayOneShot(beep, 0.5f);
    source->PlayOneShot(beep);
    // A null clip is ignored without an error and leaves no entry, hence two below.
    source->PlayOneShot(nullptr);
    ASSERT_EQ(History().size(), 2u);
    // The source's 0.8 times the call's 0.5 gives 0.4. Without a scale the source's volume is used
    // as it is.
    EXPECT_FLOAT_EQ(History()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(History()[1].volume, 0.8f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Music", "components": [
        {"type": "AudioSource", "clip": "beep", "loop": true, "volume": 0.3}]},
        {"id": 2, "name": "Quiet", "components": [{"type": "AudioSource", "clip": "beep", "playOnAwake": false}]}]})");
    auto roots = SceneBuilder::Build(doc, "scenes/Test.json");
    auto* music = roots[0]->GetComponent<AudioSource>();
    // The JSON for Music leaves playOnAwake out, so it defaults to on. The sound has started by
    // the time Build returns, with no frame run.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(roots[1]->GetComponent<AudioSource>()->IsPlaying());
    ASSERT_EQ(History().size(), 1u);
    EXPECT_TRUE(History()[0].loop);
    roots[0]->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioTest, PlayWithoutAClipPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(History().empty());
}

TEST_F(AudioTest, NoDeviceIsLoggedOnceAndStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture capture;
    EXPECT_FALSE(Audio::OpenDevice());
    EXPECT_FALSE(Audio::OpenDevice());
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    ASSERT_EQ(capture.Records().size(), 1u);
    // Searching with rfind from position 0 matches only at the start, so the reason in the
    // parentheses may vary.
    EXPECT_EQ(capture.Records()[0].message.rfind("No audio device (", 0), 0u) << capture.Records()[0].message;
    ASSERT_TRUE(Audio::Silent());
    source->PlayOneShot(beep);
    EXPECT_EQ(History().size(), 1u);
}

TEST_F(AudioTest, TheMixerPlaysOnARealDevice) {
    // SDL's dummy driver takes the samples like a sound card would.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The result is kept so that the variable is unset before the skip can leave the test.
    const bool opened = Audio::OpenDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "no dummy audio driver";
    // With a device open there is no silent backend, so History() must not be called from here on.
    EXPECT_EQ(Audio::Silent(), nullptr);
    source->clip = beep;
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
