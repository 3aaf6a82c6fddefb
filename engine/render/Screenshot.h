#pragma once
// The current frame of an engine drawn off-screen by the software renderer (no display needed), at the screen's
// size, and written as a PNG: what --screenshot FILE writes after the last frame of a run.
#include <filesystem>

namespace engine {

class Engine;

// Throws std::runtime_error naming the file when it cannot be written.
void WriteScreenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace engine
