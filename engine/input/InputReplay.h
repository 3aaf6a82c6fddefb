#pragma once
// A script of timed inputs (the --input FILE of a run, headless or windowed), fed to Input frame by frame.
//
// The file is plain text, one event per line; blank lines and lines starting with '#' are skipped:
//
//   TIME  joystick X Y        the scripted joystick vector (x right, y up, each -1..1), held until changed
//   TIME  joystick off        no scripted joystick any more
//   TIME  key down KEY        KEY: left, right, up, down, a, d, w, s (the axes) or escape (the back key)
//   TIME  key up KEY
//   TIME  click X Y           the pointer goes down at window pixel (X, Y), origin top-left, and up a frame later
//   TIME  click-object NAME   the same on the named UI object (the rest of the line is the name), found through
//                             the resolver the UI registers; an unknown name is logged as a warning and skipped
//
// TIME is in seconds of unscaled game time since the run started. An event applies in the first frame whose
// time, counted to that frame's end, reaches it (with the default 1/60 s frames, 0 applies in the first frame and
// 0.5 in the 30th). Times may not go backwards. Events of one frame apply in file order, except that the events
// after a click wait for its release in the next frame.
#include "engine/core/Vector.h"
#include "engine/input/Input.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputReplay {
public:
    // Window pixels of the named object's centre, or none when there is no such object.
    using ObjectResolver = std::function<std::optional<Vector2>(const std::string& name)>;

    // Throws std::runtime_error "SOURCE:LINE: problem" on a malformed line.
    static InputReplay Parse(std::string_view text, const std::string& source);
    // Throws std::runtime_error when the file cannot be read or is malformed.
    static InputReplay Load(const std::filesystem::path& file);

    // Set by the UI toolkit (and tests); a null resolver makes every named click fail.
    static void SetObjectResolver(ObjectResolver resolver);

    // Applies every event due by this time (seconds since the run started).
    void Apply(double now);
    bool Finished() const { return _next == _events.size() && !_pendingRelease; }
    size_t EventCount() const { return _events.size(); }

private:
    enum class Action { Joystick, JoystickOff, KeyDown, KeyUp, Click, ClickObject };
    struct Event {
        double time = 0.0;
        Action action = Action::Click;
        Vector2 point{};
        Key key = Key::Left;
        std::string name;
    };

    void Run(const Event& event);

    std::vector<Event> _events;
    size_t _next = 0;
    std::optional<Vector2> _pendingRelease;
};

}  // namespace engine
