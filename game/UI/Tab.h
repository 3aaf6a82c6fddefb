#pragma once
// One tab of a tab bar: its button, and the icon that shows whether it is the selected one.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class Tab final : public engine::Component {
public:
    engine::Handle<engine::Button> Button;
    engine::Handle<engine::Image> Icon;
    engine::Color selectedColor = engine::Color::White();
    engine::Color deselectedColor{0.7f, 0.7f, 0.7f, 1.0f};

    void VisitFields(engine::FieldVisitor& v) override;

    void Select();
    void Deselect();
};

}  // namespace game
