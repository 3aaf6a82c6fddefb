#pragma once
// A tab bar: one panel shown at a time, the one of the selected tab. It starts on the first entry; clicking a
// tab (the selected one too) selects it and shows its panel alone.
#include "game/UI/TabAndContent.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

namespace game {

class TabPanel final : public engine::Component {
public:
    // In display order; needs at least one entry.
    std::vector<TabAndContent> TabsAndContent;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnTabButtonClicked(const TabAndContent& entry);
    void HideAllPanels();

protected:
    void Awake() override;
    void Start() override;

private:
    void DeselectAll();

    std::vector<engine::Handle<engine::GameObject>> _allContentPanels;
};

}  // namespace game
