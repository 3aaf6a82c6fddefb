/*
 * Turns a component's dynamic type into a set of part bits, cached per type, and uses the bits to
 * find a part on an object. The lookups by object go through First, which asks Of for each
 * component; only the first component of a type pays for the casts in Compute.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WorldSpaceCanvas.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

// Bits add up: a class that is several parts gets several bits, and a subclass gets its base's bit
// too.
uint32_t Compute(const Component& c) {
    uint32_t parts = 0;
    if (dynamic_cast<const RectTransform*>(&c)) parts |= UiParts::Rect;
    if (dynamic_cast<const Canvas*>(&c)) parts |= UiParts::CanvasRoot;
    if (dynamic_cast<const WorldSpaceCanvas*>(&c)) parts |= UiParts::WorldRoot;
    if (dynamic_cast<const engine::Graphic*>(&c)) parts |= UiParts::Graphic;
    if (dynamic_cast<const CanvasGroup*>(&c)) parts |= UiParts::Group;
    if (dynamic_cast<const LayoutGroup*>(&c)) parts |= UiParts::Layout;
    if (dynamic_cast<const ScrollRect*>(&c)) parts |= UiParts::Scroll;
    if (dynamic_cast<const MaskHole*>(&c)) parts |= UiParts::Hole;
    return parts;
}

// The static_cast rests on the bit alone, so `part` must be the one Compute sets for T.
template <class T>
T* First(const GameObject& go, uint32_t part) {
    for (const auto& c : go.Components())
        if (!c->IsDestroyed() && (UiParts::Of(*c) & part)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace

uint32_t UiParts::Of(const Component& component) {
    // Keyed by the type_info's address: a type seen through two addresses is only worked out twice.
    static std::unordered_map<const std::type_info*, uint32_t> byType;
    const std::type_info* type = &typeid(component);
    auto it = byType.find(type);
    if (it == byType.end()) it = byType.emplace(type, Compute(component)).first;
    return it->second;
}

RectTransform* UiParts::RectOf(const GameObject& go) { return First<RectTransform>(go, Rect); }

Canvas* UiParts::CanvasOf(const GameObject& go) { return First<Canvas>(go, CanvasRoot); }

LayoutGroup* UiParts::LayoutOf(const GameObject& go) { return First<LayoutGroup>(go, Layout); }

// Inside UiParts plain Graphic is the enumerator, so the class has to be written with its
// namespace.
engine::Graphic* UiParts::GraphicOf(const GameObject& go) { return First<engine::Graphic>(go, Graphic); }

}  // namespace engine
