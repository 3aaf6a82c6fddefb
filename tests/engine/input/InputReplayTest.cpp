/*
 * Runs scripted input through the engine frame by frame and reads the result from the static Input
 * state. A script is parsed into timed events, handed to the InputSystem, and applied as the
 * frames add up to each event's time. Other tests feed malformed lines to the parser and compare
 * the full error text, load a script from disk, or drive Input directly. Since Input and the
 * object resolver are shared by the whole process, tests put them back when they finish.
 */
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Input is static, so a key left down by one test would show up in the next; it is reset on both
// sides. The resolver is static too and is removed after each test. The engine is a member, so
// each test starts with a new clock and no replay.
class InputReplayTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        InputReplay::SetObjectResolver(nullptr);
    }
    void Replay(const std::string& script) { _engine.System<InputSystem>().SetReplay(InputReplay::Parse(script, "test.input")); }
    Engine _engine;
};

// An event at time 0 already counts in the first frame. backFrame holds the number of frames run
// when Back was seen, and stays 0 if it never was.
TEST_F(InputReplayTest, AnEventAppliesInTheFirstFrameThatReachesItsTime) {
    Replay("0 key down right\n0.5 key down escape\n");
    int frame = 0;
    int backFrame = 0;
    for (; frame < 40; ++frame) {
        _engine.Frame(kFrame);
        if (Input::BackPressedThisFrame()) backFrame = frame + 1;
        if (frame == 0) {
            EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
        }
    }
    EXPECT_EQ(backFrame, 30);  // 30 frames of 1/60 s end at 0.5 s
}

TEST_F(InputReplayTest, AClickGoesDownAndComesUpInTheNextFrame) {
    // The comment and the blank line are skipped. Six frames of 1/60 s reach 0.1 s, so the press
    // shows at index 5 and the release at index 6. The key has the same time as the click but
    // comes after it in the script, so it is applied with the release.
    Replay("# a tap on the markets button\n\n0.1 click 270 480\n0.1 key down left\n");
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        _engine.Frame(kFrame);
        std::string s;
        if (Input::PointerPressedThisFrame()) s += "down ";
        if (Input::PointerReleasedThisFrame()) s += "up ";
        if (Input::GetAxisRaw("Horizontal") < 0.0f) s += "left";
        seen.push_back(s);
    }
    // The key waits for the click's release.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "", "", "", "down ", "up left", "left", "left", "left"}));
    EXPECT_EQ(Input::PointerPosition(), (Vector2{270.0f, 480.0f}));
    EXPECT_TRUE(_engine.System<InputSystem>().Replay()->Finished());
}

TEST_F(InputReplayTest, AClickOnANamedObjectAsksTheResolver) {
    // The name is the rest of the script line, spaces included. An empty result means there is no
    // such object: the click is dropped with a warning and the replay goes on.
    InputReplay::SetObjectResolver([](const std::string& name) -> std::optional<Vector2> {
        if (name == "Markets Button") return Vector2{100.0f, 900.0f};
        return std::nullopt;
    });
    Replay("0 click-object Markets Button\n0.2 click-object Missing\n");
    LogCapture capture;
    _engine.Frame(kFrame);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{100.0f, 900.0f}));
    // The missing object is due at 0.2 s, which is frame 12; these 15 frames bring the total to 16
    // and so go past it.
    for (int i = 0; i < 15; ++i) {
        _engine.Frame(kFrame);
        EXPECT_FALSE(Input::PointerPressedThisFrame());
    }
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{"Input replay: no object named 'Missing' to click"}));
}

TEST_F(InputReplayTest, TheJoystickIsHeldUntilChanged) {
    // The checks come after frames 1, 7 and 13, while the changes fall due at frames 1, 6 and 12.
    // "off" leaves no scripted value at all, which differs from a stick held at (0, 0).
    Replay("0 joystick 0.5 -1\n0.1 joystick 0 1\n0.2 joystick off\n");
    _engine.Frame(kFrame);
    EXPECT_EQ(Input::ScriptedJoystick(), (Vector2{0.5f, -1.0f}));
    for (int i = 0; i < 6; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(Input::ScriptedJoystick(), (Vector2{0.0f, 1.0f}));
    for (int i = 0; i < 6; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(Input::ScriptedJoystick(), std::nullopt);
}

TEST_F(InputReplayTest, KeysMakeTheAxes) {
    // Checks after frames 1, 7, 13 and 19 each see one more change. With a and d both down the
    // horizontal axis is 0; releasing a leaves d alone and gives 1.
    Replay("0 key down a\n0 key down w\n0.1 key down d\n0.2 key up a\n0.3 key up w\n");
    auto axes = [] { return Vector2{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")}; };
    _engine.Frame(kFrame);
    EXPECT_EQ(axes(), (Vector2{-1.0f, 1.0f}));
    for (int i = 0; i < 6; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(axes(), (Vector2{0.0f, 1.0f}));  // left and right together cancel
    for (int i = 0; i < 6; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(axes(), (Vector2{1.0f, 1.0f}));
    for (int i = 0; i < 6; ++i) _engine.Frame(kFrame);
    EXPECT_EQ(axes(), (Vector2{1.0f, 0.0f}));
}

struct BadLine {
    const char* text;
    const char* message;
};
// GoogleTest finds this by name and shows the script line as the parameter in its output, in place
// of the struct's raw bytes.
void PrintTo(const BadLine& b, std::ostream* out) { *out << b.text; }

class InputReplayErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputReplayErrors, NameTheFileAndTheLine) {
    try {
        InputReplay::Parse(std::string("# header\n0 joystick 0 0\n") + GetParam().text, "run.input");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), std::string("run.input:3: ") + GetParam().message);
    }
}

// The nan, inf and -INFINITY cases matter because common float parsers accept these words, yet
// they cannot be placed on a timeline. "1.5s" checks that a number followed by other text is
// refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputReplayErrors,
    ::testing::Values(BadLine{"soon click 1 2", "expected a time in seconds, found 'soon'"},
                      BadLine{"1.5s click 1 2", "expected a time in seconds, found '1.5s'"},
                      BadLine{"nan key up w", "expected a time in seconds, found 'nan'"},
                      BadLine{"inf click 1 2", "expected a time in seconds, found 'inf'"},
                      BadLine{"-INFINITY click 1 2", "expected a time in seconds, found '-INFINITY'"},
                      BadLine{"1 jump", "unknown action 'jump'"},
                      BadLine{"1 click 10", "expected 'click X Y'"},
                      BadLine{"1 click 10 20 30", "unexpected '30'"},
                      BadLine{"1 joystick up", "expected 'joystick X Y' or 'joystick off'"},
                      BadLine{"1 key press left", "expected 'key down KEY' or 'key up KEY'"},
                      BadLine{"1 key down space", "unknown key 'space'"},
                      BadLine{"1 click-object", "expected an object name after 'click-object'"},
                      BadLine{"-1 click 1 2", "time goes backwards"}));

TEST(InputReplayFile, LoadsFromAFileAndNamesAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "nibbolt_replay_test.input";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. The lines end in \r\n to cover scripts saved with Windows line endings.
    std::ofstream(path) << "0 click 1 2\r\n1 click-object Close Button\r\n";
    auto replay = InputReplay::Load(path);
    EXPECT_EQ(replay.EventCount(), 2u);
    std::filesystem::remove(path);
    EXPECT_THROW(InputReplay::Load(path), std::runtime_error);
}

TEST(InputKeys, BackPressesOncePerKeyDownAndReleasingTheFocusLetsGo) {
    // There is no fixture here, so the test resets the shared state itself, at the start and at
    // the end. A press becomes visible with BeginFrame and lasts until the next one, while the
    // axes follow SetKey and ReleaseKeys at once.
    Input::Reset();
    Input::SetKey(Key::Back, true);
    Input::SetKey(Key::Back, true);  // held: no second press
    Input::BeginFrame();
    EXPECT_TRUE(Input::BackPressedThisFrame());
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressedThisFrame());
    Input::SetKey(Key::Down, true);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    Input::ReleaseKeys();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    Input::Reset();
}

}  // namespace
