/*
 * Checks that effects and music obey their separate settings, and that one manager at a time
 * listens to them across duplicates and scene changes. The tests change a setting or load a scene,
 * then compare the silent backend's history with the expected list. That history keeps growing
 * during a test, so each restart of the music adds another entry.
 */
#include "game/SFX/SFXManager.h"

#include "StateHarness.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Sounds = std::vector<std::string>;

class SFXManagerTest : public StateHarness {
protected:
    // The scene object carries two audio sources and their order matters: index 0 plays effects,
    // index 1 the music. A missing source makes at() throw.
    engine::AudioSource& Music() {
        return *H().Find("SFXManager")->GetComponents<engine::AudioSource>().at(1);
    }
    // Needs a loaded scene with a live manager, since the instance is dereferenced without a
    // check.
    static void Beep(float volume = 0.5f) { SFXManager::Instance()->PlaySFX(engine::AudioClip::Load("beep"), volume); }
};

TEST_F(SFXManagerTest, EffectsPlayOnlyWhileTheSettingIsOn) {
    Settings().SetMusicVolume(false);
    H().LoadScene("Sounds");
    H().Step();
    ASSERT_NE(SFXManager::Instance(), nullptr);

    Beep();
    Beep(1.0f);  // effects overlap
    Settings().SetSFXVolume(false);
    Beep();
    H().Step();
    Beep();
    // Effects requested while the setting was off are dropped, not saved up: of the five calls in
    // this test only three reach the history.
    Settings().SetSFXVolume(true);
    Beep(0.25f);
    EXPECT_EQ(Played(), (Sounds{"beep@0.50", "beep@1.00", "beep@0.25"}));
}

TEST_F(SFXManagerTest, SwitchingSoundsOffLetsPlayingOnesEnd) {
    H().LoadScene("Sounds");
    H().Step();
    auto& effects = *H().Find("SFXManager")->GetComponents<engine::AudioSource>().at(0);
    Beep();
    // The setting is consulted when an effect starts, so the one already playing runs to its
    // natural end.
    Settings().SetSFXVolume(false);
    EXPECT_TRUE(effects.IsPlaying());
    H().StepSeconds(0.15);  // the clip is 0.1 s long
    EXPECT_FALSE(effects.IsPlaying());
}

TEST_F(SFXManagerTest, TheMusicPlaysExactlyWhileTheSettingIsOn) {
    H().LoadScene("Sounds");
    EXPECT_EQ(Played(), Sounds{});  // the source does not start by itself
    H().Step();
    EXPECT_EQ(Played(), Sounds{"tune@1.00 loop"});
    EXPECT_TRUE(Music().IsPlaying());

    Settings().SetMusicVolume(false);
    // No frame is stepped in between, so the manager must react to the change of the setting
    // itself.
    EXPECT_FALSE(Music().IsPlaying());
    H().StepSeconds(1.0);
    Settings().SetMusicVolume(true);  // from the beginning again
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Played(), (Sounds{"tune@1.00 loop", "tune@1.00 loop"}));
}

TEST_F(SFXManagerTest, ASceneLoadedWithMusicOffIsSilentUntilTheSettingIsOn) {
    Settings().SetMusicVolume(false);
    H().LoadScene("Sounds");
    H().StepSeconds(2.0);
    EXPECT_EQ(Played(), Sounds{});
    // The manager has to listen to the setting even when it starts out silent, or this change
    // would not start the music.
    Settings().SetMusicVolume(true);
    EXPECT_EQ(Played(), Sounds{"tune@1.00 loop"});
}

TEST_F(SFXManagerTest, ASecondManagerInTheSceneDestroysItself) {
    H().LoadScene("SecondSFXManager");
    H().Step();
    EXPECT_EQ(SFXManager::Instance(), H().Find("SFXManager")->GetComponent<SFXManager>());
    EXPECT_EQ(H().Find("SFXManager (second)"), nullptr);
    EXPECT_EQ(Played(), Sounds{"tune@1.00 loop"});

    // Switching off and on restarts the music once per listening manager. A duplicate that stayed
    // subscribed would add a third entry.
    Settings().SetMusicVolume(false);
    Settings().SetMusicVolume(true);
    EXPECT_EQ(Played(), (Sounds{"tune@1.00 loop", "tune@1.00 loop"}));  // one subscription only
}

TEST_F(SFXManagerTest, TheNextSceneHasItsOwnManagerAndTheOldOneHearsNoMore) {
    H().LoadScene("Sounds");
    H().Step();
    // A handle turns false once its object is destroyed, which a raw pointer could not show after
    // the next load.
    engine::Handle<SFXManager> first = SFXManager::Instance();
    H().LoadScene("Sounds");
    EXPECT_FALSE(first);
    H().Step();
    ASSERT_NE(SFXManager::Instance(), nullptr);

    Settings().SetMusicVolume(false);
    Settings().SetMusicVolume(true);
    // One start comes from each of the two scenes and one from the toggle. A fourth would mean
    // that the first scene's manager still reacts.
    EXPECT_EQ(Played(), (Sounds{"tune@1.00 loop", "tune@1.00 loop", "tune@1.00 loop"}));
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
