/*
 * Checks that Vibration sends a request to an SDL device with rumble when there is one and writes
 * a log line when there is none. The device is a virtual joystick whose rumble callback stores the
 * strengths it receives, so no hardware is needed. It is attached once as a plain joystick and
 * once as a game controller. The on/off switch is static and is turned back on after each test.
 */
#include "engine/base/Vibration.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VibrationTest : public ::testing::Test {
protected:
    void TearDown() override { Vibration::SetEnabled(true); }
    LogCapture log;
};

TEST_F(VibrationTest, WithoutADeviceItWritesALogLine) {
    Vibration::Vibrate(100, 50);
    EXPECT_THAT(log.Lines(LogLevel::Info), ElementsAre("Vibrate 100 ms at amplitude 50"));
}

// The log line stands for the vibration here: it is absent while the switch is off and appears
// once for the call made after it is on again.
TEST_F(VibrationTest, NothingVibratesWhileTheSwitchIsOff) {
    Vibration::SetEnabled(false);
    EXPECT_FALSE(Vibration::Enabled());
    Vibration::Vibrate(100, 50);
    EXPECT_THAT(log.Records(), IsEmpty());
    Vibration::SetEnabled(true);
    Vibration::Vibrate(100, 50);
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
}

// A virtual SDL device that records the rumbles it is asked for.
struct RumbleRecord {
    // SDL calls this through a C function pointer, so it is static and gets its object back from
    // the userdata pointer. Returning 0 reports success.
    static int Rumble(void* self, Uint16 low, Uint16 high) {
        static_cast<RumbleRecord*>(self)->Strengths.push_back({low, high});
        return 0;
    }
    std::vector<std::pair<Uint16, Uint16>> Strengths;
};

struct DeviceCase {
    const char* name;
    Uint32 subsystems;
    SDL_JoystickType type;
};

// GoogleTest finds this by its name and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class VibrationDeviceTest : public VibrationTest, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual device, whatever the machine has
        // If a fatal assertion fails in SetUp, the test body is skipped but TearDown still runs,
        // with deviceIndex at -1 when no device was attached.
        ASSERT_EQ(SDL_InitSubSystem(GetParam().subsystems), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(GetParam().type);
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        // The device keeps this pointer, so record must live until the device is detached in
        // TearDown.
        desc.userdata = &record;
        desc.Rumble = &RumbleRecord::Rumble;
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    }
    // Undoes SetUp in reverse: the device goes before the subsystem that owns it, and the hint is
    // reset last.
    void TearDown() override {
        SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(GetParam().subsystems);
        SDL_ResetHint(SDL_HINT_JOYSTICK_HIDAPI);
        VibrationTest::TearDown();
    }
    RumbleRecord record;
    int deviceIndex = -1;
};

TEST_P(VibrationDeviceTest, ADeviceWithRumbleVibratesAtTheAmplitudeAndNothingIsLogged) {
    Vibration::Vibrate(100, 50);
    Vibration::Vibrate(100, 900);  // clamped to full strength
    Vibration::Vibrate(100, 1);
    // An amplitude of 0 to 255 is scaled by 257 to SDL's 16-bit range: 50 gives 12850 and 1 gives
    // 257. 900 is first cut to 255, and 255 times 257 is 65535. Both motors get the same strength.
    EXPECT_THAT(record.Strengths, ElementsAre(std::pair<Uint16, Uint16>{12850, 12850},
                                              std::pair<Uint16, Uint16>{65535, 65535},
                                              std::pair<Uint16, Uint16>{257, 257}));
    EXPECT_THAT(log.Records(), IsEmpty());

    Vibration::SetEnabled(false);
    Vibration::Vibrate(100, 50);
    // Still the three rumbles from above, so the switch also stops requests to a real device path.
    EXPECT_EQ(record.Strengths.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Devices, VibrationDeviceTest,
                         ::testing::Values(DeviceCase{"Joystick", SDL_INIT_JOYSTICK, SDL_JOYSTICK_TYPE_UNKNOWN},
                                           DeviceCase{"GameController", SDL_INIT_GAMECONTROLLER,
                                                      SDL_JOYSTICK_TYPE_GAMECONTROLLER}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
