// Any --input text either parses or fails with a "SOURCE:LINE: problem" error; a parsed script, replayed to
// its end, applies every one of its events.
#include "FuzzCheck.h"

#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::InputReplay> replay;
    try {
        replay = engine::InputReplay::Parse(text, "fuzz.input");
    } catch (const std::runtime_error& e) {
        fuzz::Check(std::string_view(e.what()).starts_with("fuzz.input:"), "an error names the source and line",
                    e.what());
        return 0;
    }
    // Each call applies the events due, up to and including a click (whose release comes with the next call).
    engine::Input::Reset();
    const double end = std::numeric_limits<double>::max();
    for (size_t calls = 0; calls <= replay->EventCount() + 1 && !replay->Finished(); ++calls) replay->Apply(end);
    fuzz::Check(replay->Finished(), "a replay applies every event by the end of time");
    engine::Input::Reset();
    return 0;
}
