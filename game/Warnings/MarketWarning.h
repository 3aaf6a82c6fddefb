#pragma once
// One warning icon in the interface's row of warnings: the source's picture on a button that sends the camera
// to the source for a short look, only while the camera follows the mascot.
#include "game/Warnings/IMarketWarning.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class MarketWarning final : public engine::Component {
public:
    // How the camera looks at a source.
    static constexpr float FocusDuration = 1.5f;
    static constexpr float FocusZoom = 13.0f;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Button> button;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize(IMarketWarning* warning);
    void OnButtonClicked();

    // The source this icon stands for; null before Initialize or once the source is gone.
    IMarketWarning* Warning() const { return _warning.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<IMarketWarning> _warning;
};

}  // namespace game
