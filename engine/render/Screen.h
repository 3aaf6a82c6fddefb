#pragma once
// The window (or the virtual screen of a headless run) and how the 1080x1920 reference canvas is letterboxed
// into it. Window pixels have their origin top-left, y down; canvas units bottom-left, y up.
#include "engine/render/Renderer2D.h"

namespace engine {

class Screen {
public:
    static int Width() { return s.width; }
    static int Height() { return s.height; }
    // The safe area in window pixels (x, y from the top-left); the whole window unless a backend sets one.
    static RectF SafeArea() { return s.hasSafeArea ? s.safeArea : RectF{0, 0, float(s.width), float(s.height)}; }
    // Where the canvas lands in the window, in window pixels (x, y of its top-left corner).
    static RectF CanvasViewport();
    static Vector2 WindowToCanvas(Vector2 windowPixels);
    static Vector2 CanvasToWindow(Vector2 canvas);

    // Backend side.
    static void SetSize(int width, int height) {
        s.width = width;
        s.height = height;
    }
    static void SetSafeArea(RectF area) {
        s.safeArea = area;
        s.hasSafeArea = true;
    }
    static void Reset() { s = State{}; }

private:
    struct State {
        int width = 540;
        int height = 960;
        RectF safeArea{};
        bool hasSafeArea = false;
    };
    static State s;
};

}  // namespace engine
