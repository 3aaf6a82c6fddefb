#pragma once
// Which UI parts a component is, looked up by its dynamic type and worked out once per type: the canvas walk
// runs every frame over every component of its tree, and dynamic_cast is slow.
#include <cstdint>

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;

class UiParts {
public:
    enum Part : uint32_t {
        Rect = 1u << 0,
        CanvasRoot = 1u << 1,
        Graphic = 1u << 2,
        Group = 1u << 3,
        Layout = 1u << 4,
        Scroll = 1u << 5,
        Hole = 1u << 6,
        WorldRoot = 1u << 7,  // a tree drawn in the world by itself
    };

    static uint32_t Of(const Component& component);

    // The first live component of the part on the object, or null.
    static RectTransform* RectOf(const GameObject& go);
    static Canvas* CanvasOf(const GameObject& go);
    static LayoutGroup* LayoutOf(const GameObject& go);
    static engine::Graphic* GraphicOf(const GameObject& go);
};

}  // namespace engine
