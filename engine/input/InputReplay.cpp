/*
 * Parses a text script into a list of events ordered by time and plays it into Input. Parse checks
 * each line completely, so a malformed script fails before anything is applied. Apply then walks
 * the list with a cursor that only moves forward, running the events that are due. A click spans
 * two Apply calls: the first puts the pointer down and stores the release point, the next lifts it
 * before it looks at further events.
 */
#include "engine/input/InputReplay.h"

#include "engine/base/Log.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

// One resolver shared by all replays; it is empty until SetObjectResolver is called.
InputReplay::ObjectResolver& Resolver() {
    static InputReplay::ObjectResolver resolver;
    return resolver;
}

std::optional<Key> KeyNamed(const std::string& name) {
    if (name == "left" || name == "a") return Key::Left;
    if (name == "right" || name == "d") return Key::Right;
    if (name == "up" || name == "w") return Key::Up;
    if (name == "down" || name == "s") return Key::Down;
    if (name == "escape") return Key::Back;
    return std::nullopt;
}

// Counted to the end of the frame, a time of exactly N frames must not miss its frame by rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void InputReplay::SetObjectResolver(ObjectResolver resolver) { Resolver() = std::move(resolver); }

InputReplay InputReplay::Parse(std::string_view text, const std::string& source) {
    InputReplay replay;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    double previous = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        auto fail = [&](const std::string& problem) {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + problem);
        };
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        Event event;
        try {
            size_t used = 0;
            // stod stops at the first character it cannot use: "1.5x" gives 1.5 with used at 3 of
            // 4, which the length check rejects. Its own exceptions, for no number or one out of
            // range, end in the same catch.
            event.time = std::stod(first, &used);
            // A time that is not a number, or infinite, would hold back every later event for ever.
            if (used != first.size() || !std::isfinite(event.time)) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            fail("expected a time in seconds, found '" + first + "'");
        }
        // Equal times are allowed and keep their file order. As previous starts at 0, a negative
        // first time fails here too.
        if (event.time < previous) fail("time goes backwards");
        previous = event.time;
        std::string action;
        words >> action;
        if (action == "joystick") {
            std::string x;
            words >> x;
            if (x == "off") {
                event.action = Action::JoystickOff;
            } else {
                event.action = Action::Joystick;
                // The word after joystick was already taken from the line to test for "off", so X
                // is read from that word and Y from the rest of the line.
                std::istringstream first(x);
                if (!(first >> event.point.x) || !(words >> event.point.y)) fail("expected 'joystick X Y' or 'joystick off'");
            }
        } else if (action == "key") {
            std::string direction, key;
            words >> direction >> key;
            if (direction != "down" && direction != "up") fail("expected 'key down KEY' or 'key up KEY'");
            auto parsed = KeyNamed(key);
            if (!parsed) fail("unknown key '" + key + "'");
            event.action = direction == "down" ? Action::KeyDown : Action::KeyUp;
            event.key = *parsed;
        } else if (action == "click") {
            event.action = Action::Click;
            if (!(words >> event.point.x >> event.point.y)) fail("expected 'click X Y'");
        } else if (action == "click-object") {
            event.action = Action::ClickObject;
            // Takes the rest of the line, so names may contain spaces, and a '#' here belongs to
            // the name. Trailing spaces and the carriage return of a Windows line ending are cut
            // off, or the name would not match.
            std::getline(words >> std::ws, event.name);
            while (!event.name.empty() && (event.name.back() == '\r' || event.name.back() == ' '))
                event.name.pop_back();
            if (event.name.empty()) fail("expected an object name after 'click-object'");
        } else {
            fail("unknown action '" + action + "'");
        }
        std::string extra;
        // Other actions may be followed by a comment: "click 10 20 # start" passes, "click 10 20
        // 30" fails.
        if (event.action != Action::ClickObject && (words >> extra) && extra[0] != '#')
            fail("unexpected '" + extra + "'");
        replay._events.push_back(std::move(event));
    }
    return replay;
}

InputReplay InputReplay::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("Cannot read the input file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

void InputReplay::Apply(double now) {
    // The release goes first, before this frame's events, so a click directly after another one
    // starts with the pointer up.
    if (_pendingRelease) {
        Input::PointerUp(*_pendingRelease);
        _pendingRelease.reset();
    }
    // The slack covers summed frame times: after 30 frames of 1/60 s, now may be slightly below
    // 0.5, and an event at 0.5 still runs.
    while (_next < _events.size() && _events[_next].time <= now + kTimeSlack) {
        const Event& event = _events[_next++];
        Run(event);
        // The release of a click comes a frame later: later events wait for it.
        if (_pendingRelease) break;
    }
}

void InputReplay::Run(const Event& event) {
    switch (event.action) {
        case Action::Joystick: Input::SetScriptedJoystick(event.point); break;
        case Action::JoystickOff: Input::SetScriptedJoystick(std::nullopt); break;
        case Action::KeyDown: Input::SetKey(event.key, true); break;
        case Action::KeyUp: Input::SetKey(event.key, false); break;
        case Action::Click:
            Input::PointerDown(event.point);
            _pendingRelease = event.point;
            break;
        case Action::ClickObject: {
            // The name is looked up when the click is due, not at parsing, so the object may be
            // created or moved during the run.
            std::optional<Vector2> at = Resolver() ? Resolver()(event.name) : std::nullopt;
            if (!at) {
                Log::Warning("Input replay: no object named '{0}' to click", event.name);
                // No release is pending after a failed lookup, so Apply goes on with the next due
                // event in the same frame.
                break;
            }
            Input::PointerDown(*at);
            _pendingRelease = *at;
            break;
        }
    }
}

}  // namespace engine
