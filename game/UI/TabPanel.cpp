/*
 * Switches tabs by resetting all of them and then turning one on, so no current tab needs
 * remembering. Awake wires the buttons and collects the content panels, Start opens the first
 * entry, and clicks take the same route through OnTabButtonClicked.
 */
#include "game/UI/TabPanel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TabPanel);

void TabPanel::VisitFields(engine::FieldVisitor& v) { v.Field("TabsAndContent", TabsAndContent); }

void TabPanel::Awake() {
    for (size_t i = 0; i < TabsAndContent.size(); ++i) {
        // The buttons may outlive the panel: a click then finds no panel and does nothing.
        engine::Handle<TabPanel> panel(this);
        TabsAndContent[i].TabButton->Button->onClick.AddListener([panel, i] {
            if (TabPanel* self = panel.Get()) self->OnTabButtonClicked(self->TabsAndContent.at(i));
        });
    }
    // Collected once: an entry added to TabsAndContent later would not have its panel hidden.
    for (const TabAndContent& entry : TabsAndContent) _allContentPanels.push_back(entry.TabContent);
}

void TabPanel::Start() {
    if (TabsAndContent.empty()) return;
    DeselectAll();
    TabsAndContent.front().TabButton->Select();
    OnTabButtonClicked(TabsAndContent.front());
}

void TabPanel::OnTabButtonClicked(const TabAndContent& entry) {
    DeselectAll();
    entry.TabButton->Select();
    // Must precede the activation below, or the chosen panel would be hidden too.
    HideAllPanels();
    entry.TabContent->SetActive(true);
}

void TabPanel::HideAllPanels() {
    for (const auto& panel : _allContentPanels)
        if (engine::GameObject* content = panel.Get()) content->SetActive(false);
}

void TabPanel::DeselectAll() {
    for (const TabAndContent& entry : TabsAndContent) entry.TabButton->Deselect();
}

}  // namespace game
