#pragma once
// The UI and world texts' fonts: DejaVu Sans (regular and bold) from a configurable folder, opened once per
// pixel size. Works without a window, so texts can be measured headless.
#include "engine/core/Vector.h"

#include <filesystem>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    // NIBBOLT_FONT_DIR unless set; changing it closes the open fonts.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();

    // Throws std::runtime_error naming the file when it cannot be opened.
    static TTF_Font* Get(int pixelSize, bool bold);
    static int LineHeight(int pixelSize, bool bold);
    // Width of the widest line and the height of all lines ('\n' breaks lines), in pixels.
    static Vector2 Measure(std::string_view text, int pixelSize, bool bold);
};

}  // namespace engine
