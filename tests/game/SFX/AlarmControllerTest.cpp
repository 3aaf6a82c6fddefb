/*
 * Runs the alarm frame by frame and watches its sprite: how long it is shown, its opacity, its
 * position and the sound it plays. SecondsShown drives most tests by starting the alarm and
 * stepping until the sprite hides, with an optional second call on the way. The remaining checks
 * then look at the state the alarm leaves behind.
 */
#include "game/SFX/AlarmController.h"

#include "StateHarness.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

class AlarmControllerTest : public StateHarness {
protected:
    AlarmControllerTest() {
        // Music is switched off before the scene loads, so the playback history holds nothing but
        // the alarm's own sound.
        Settings().SetMusicVolume(false);
        H().LoadScene("Sounds");
        H().Step();
        _alarm = H().Find("Mascot")->GetComponent<AlarmController>();
        _sprite = H().Find("Mascot/Alarm");
    }

    bool Shown() const { return _sprite->ActiveSelf(); }
    float Alpha() const { return _sprite->GetComponent<engine::SpriteRenderer>()->color.a; }
    engine::Vector3 Place() const { return _sprite->transform()->LocalPosition(); }

    // Seconds from now until the sprite hides (frames of 1/60 s), calling the alarm again at the given moment
    // when there is one; none within the limit.
    std::optional<float> SecondsShown(std::optional<float> secondCallAt = std::nullopt, float limit = 3.0f) {
        _alarm->DisplayAlarm();
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            H().Step();
            const float now = static_cast<float>(frame) / 60.0f;
            // A second call at 0.3 s is made after frame 18, since 18 / 60 = 0.3. Clearing the
            // optional afterwards keeps it from being repeated on every later frame.
            if (secondCallAt && now >= *secondCallAt) {
                _alarm->DisplayAlarm();
                secondCallAt.reset();
            }
            if (!Shown()) return now;
            // Remembers any displacement seen so far, because a shaking sprite may be back at its
            // resting place in a single sampled frame.
            _moved = _moved || Place().x != kRest.x || Place().y != kRest.y;
        }
        return std::nullopt;
    }

    // Must match the local position the fixture scene gives the alarm sprite, as the tests compare
    // the two exactly.
    static constexpr engine::Vector3 kRest{0.0f, 1.5f, 0.0f};
    AlarmController* _alarm = nullptr;
    engine::GameObject* _sprite = nullptr;
    bool _moved = false;
};

TEST_F(AlarmControllerTest, ItRingsShakesAndHidesAfterAboutNineTenthsOfASecond) {
    EXPECT_FALSE(Shown());  // hidden from the start
    auto shown = SecondsShown();
    ASSERT_TRUE(shown);
    // Time is measured in whole frames, so the result may be off by two and a half of them, about
    // 0.04 s.
    EXPECT_NEAR(*shown, 0.9f, 2.5f / 60.0f);
    EXPECT_TRUE(_moved);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Place(), kRest);
    EXPECT_EQ(Played(), std::vector<std::string>{"beep@0.80"});
}

TEST_F(AlarmControllerTest, ItFadesInWhileItShakesAndOutAfterwards) {
    _alarm->DisplayAlarm();
    H().StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // This brings the time to 0.55 s, after the shake but well before the sprite hides at about
    // 0.9 s.
    H().StepSeconds(0.3);  // the shake is over, the fade-out has begun
    EXPECT_EQ(Place(), kRest);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(Shown());
}

TEST_F(AlarmControllerTest, ASecondCallRingsOnFromTheRestingPlace) {
    struct Case {
        const char* name;
        float secondCallAt;
    };
    // The expected totals are 0.3 + 0.9 = 1.2 s and 0.6 + 0.9 = 1.5 s. A hide left over from the
    // first call would come at about 0.9 s and fail both cases.
    for (const Case& c : {Case{"while it shakes", 0.3f}, Case{"while it fades out", 0.6f}}) {
        SCOPED_TRACE(c.name);
        auto shown = SecondsShown(c.secondCallAt);
        ASSERT_TRUE(shown);
        // The later alarm runs its whole course: nothing of the first one hides it early.
        EXPECT_NEAR(*shown, c.secondCallAt + 0.9f, 2.5f / 60.0f);
        EXPECT_EQ(Place(), kRest);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    }
}

TEST_F(AlarmControllerTest, WithSoundsOffItShowsButIsSilent) {
    Settings().SetSFXVolume(false);
    EXPECT_TRUE(SecondsShown());
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
