#pragma once
// An on/off switch drawn as an icon button. A press only reports itself through Clicked: the owner decides the
// new value and shows it with SetValue.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <memory>

namespace game {

class ToggleButtonView final : public engine::Component {
public:
    engine::Event<> Clicked;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> icon;
    std::shared_ptr<const engine::Sprite> onIcon;
    std::shared_ptr<const engine::Sprite> offIcon;

    void VisitFields(engine::FieldVisitor& v) override;

    void SetValue(bool isOn);
    void RefreshView();
    void OnButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _isOn = false;
};

}  // namespace game
