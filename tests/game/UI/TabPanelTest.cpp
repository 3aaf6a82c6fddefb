/*
 * Builds a small canvas from inline scene JSON, in which one TabPanel pairs three buttons with
 * three panels, and checks which panel is active and which icon has the selected colour. Tabs are
 * driven by invoking the buttons' onClick directly, so no pointer input takes part. Each test
 * starts on its own harness and scene, and reads back one bool per tab in tab order, so a single
 * comparison proves that the right tab is on and that the others are off.
 */
#include "game/UI/TabPanel.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Three tabs, each with a panel; the tabs' icons turn white when selected and grey otherwise.
constexpr const char* Tabs = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Bar", "parent": 1, "components": [
    {"type": "RectTransform"},
    {"type": "TabPanel", "TabsAndContent": [{"TabButton": 3, "TabContent": 6}, {"TabButton": 4, "TabContent": 7},
                                            {"TabButton": 5, "TabContent": 8}]}]},
  {"id": 3, "name": "Tab1", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
    {"type": "Tab", "Button": 3, "Icon": 3, "selectedColor": "#ffffff", "deselectedColor": "#808080"}]},
  {"id": 4, "name": "Tab2", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
    {"type": "Tab", "Button": 4, "Icon": 4, "selectedColor": "#ffffff", "deselectedColor": "#808080"}]},
  {"id": 5, "name": "Tab3", "parent": 2, "components": [
    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
    {"type": "Tab", "Button": 5, "Icon": 5, "selectedColor": "#ffffff", "deselectedColor": "#808080"}]},
  {"id": 6, "name": "Panel1", "parent": 1, "components": [{"type": "RectTransform"}]},
  {"id": 7, "name": "Panel2", "parent": 1, "components": [{"type": "RectTransform"}]},
  {"id": 8, "name": "Panel3", "parent": 1, "components": [{"type": "RectTransform"}]}
]})";

class TabPanelTest : public ::testing::Test {
protected:
    TabPanelTest() {
        engine::SceneBuilder::Build(engine::Json::parse(Tabs), "Tabs");
        // A frame runs before a test reads anything, so the starting state checked below is the
        // one after that frame.
        h.Step();
    }

    // Per tab, from the first: whether its panel is shown and whether its icon has the selected colour.
    std::vector<bool> PanelsShown() const {
        return {Shown("Panel1"), Shown("Panel2"), Shown("Panel3")};
    }
    std::vector<bool> TabsSelected() const { return {Selected("Tab1"), Selected("Tab2"), Selected("Tab3")}; }
    // Takes the object's name under Canvas/Bar, such as "Tab3"; it must exist in the scene, since
    // the lookup is used unchecked.
    void Click(const std::string& tab) { h.Find("Canvas/Bar/" + tab)->GetComponent<engine::Button>()->onClick.Invoke(); }

    harness::Harness h;

private:
    bool Shown(const std::string& panel) const { return h.Find("Canvas/" + panel)->ActiveSelf(); }
    bool Selected(const std::string& tab) const {
        const engine::Color color = h.Find("Canvas/Bar/" + tab)->GetComponent<engine::Image>()->color;
        // The grey #808080 is 128/255, about 0.502, so 0.51 lets it through while a blend such as
        // 0.75 fails. Red alone is enough because both colours have equal channels.
        EXPECT_TRUE(color.r == 1.0f || color.r < 0.51f) << tab;  // one of the two colours
        return color.r == 1.0f;
    }
};

TEST_F(TabPanelTest, StartsOnTheFirstTabWithOnlyItsPanelShown) {
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(TabsSelected(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabPanelTest, ClickingATabShowsOnlyItsPanelAgainAndAgain) {
    Click("Tab3");
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(TabsSelected(), (std::vector<bool>{false, false, true}));
    // A second click on the open tab must leave it open, which a plain on/off switch would not do.
    Click("Tab3");
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true}));
    Click("Tab2");
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(TabsSelected(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabPanelTest, AClickAfterThePanelIsGoneDoesNothing) {
    engine::GameObject* bar = h.Find("Canvas/Bar");
    // Only the component goes; Bar, the tabs and their buttons stay, so there is still something
    // to click.
    engine::Object::Destroy(bar->GetComponent<TabPanel>());
    h.Step();
    Click("Tab2");
    // The first panel is still the one shown from the start.
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace game
