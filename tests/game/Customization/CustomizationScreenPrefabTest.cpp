// The shop as shipped, in the market interface over the shipped catalogue, as a player sees it on the
// 540x960 window.
#include "game/Customization/CustomizationItemView.h"
#include "game/UI/MarketsScreenAtStart.h"
#include "game/Customization/CustomizationScreenView.h"
#include "game/FTUE/FTUETestSetup.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace game {
namespace {

// Drives the shop through real pointer taps on the shipped interface and checks placement, text
// fit, scrolling, buying and the closing sound. The fixture prepares a finished-tutorial save,
// builds the scene and clears the markets screen; each test then opens the shop and reads
// rectangles, active switches or the log. Rectangles are in canvas units with y growing upward,
// and pointer positions are converted to window pixels just before they are sent. The grids are
// checked against the catalogue itself, so adding an item needs no change here.
constexpr const char* Screen = "MarketUI/CustomizationScreen";

// Shared edges count as inside, so a panel exactly as large as the canvas passes.
bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class CustomizationScreenPrefabTest : public FTUETestSetup {
protected:
    // The base constructor has already loaded the save, so Saved() is usable here. The flags must
    // be set before BuildScene(), whose first frame restores the tutorial from them: with the
    // joystick step undone, the overlay would swallow taps outside its hole.
    CustomizationScreenPrefabTest() {
        Saved().FTUEInProgress = false;
        Saved().JoystickFTUEDone = true;
        Saved().UpgradeScreenFTUEDone = true;
        Saved().MarketsFTUEDone = true;
        // Long prices on some tiles, and the ticket marker on the ad prices.
        Saved().Player->CurrentAdTickets = 1;
        BuildScene();
        CloseMarketsScreen(h);
    }
    void OpenShop() {
        Click("MarketUI/ShopButton");
        h.StepSeconds(0.3);
        // The tests read tile rectangles straight after opening, so the layout is brought up to
        // date first.
        h.Engine().System<engine::UiSystem>().RefreshLayout();
    }
    // Counts direct children that carry a tile view, without looking at ViewModel. A template left
    // directly under the grid would be counted too and break the match with the catalogue.
    size_t TileCount(const std::string& grid) const {
        size_t count = 0;
        for (engine::Transform* child : Find(std::string(Screen) + "/ShopPanel/" + grid)->transform()->Children())
            if (child->gameObject()->GetComponent<CustomizationItemView>()) ++count;
        return count;
    }
};

TEST_F(CustomizationScreenPrefabTest, TheShopButtonSitsTopRightAndOpensTheShopOnTheHats) {
    const engine::RectF button = RectOf(Find("MarketUI/ShopButton"));
    // On the 1080x1920 canvas the centre is (990, 1510). With a width of 130 the button spans x
    // 925 to 1055, 25 short of the right edge.
    EXPECT_FLOAT_EQ(button.Center().x, 1080.0f - 90.0f);
    EXPECT_FLOAT_EQ(button.Center().y, 1920.0f - 410.0f);
    EXPECT_FLOAT_EQ(button.width, 130.0f);
    EXPECT_FALSE(Find(Screen)->ActiveSelf());

    OpenShop();
    ASSERT_TRUE(Find(Screen)->ActiveSelf());
    EXPECT_TRUE(Find(std::string(Screen) + "/ShopPanel/HatsContent")->ActiveSelf());
    EXPECT_FALSE(Find(std::string(Screen) + "/ShopPanel/SkinsContent")->ActiveSelf());
    EXPECT_EQ(TileCount("HatsContent/HatsGrid"), ConfigurationService::CustomizationHats().Count());
    EXPECT_EQ(TileCount("SkinsContent/SkinsGrid"), ConfigurationService::CustomizationSkins().Count());

    Click(std::string(Screen) + "/ShopPanel/ShopTabs/TabSkins");
    EXPECT_TRUE(Find(std::string(Screen) + "/ShopPanel/SkinsContent")->ActiveSelf());
    EXPECT_FALSE(Find(std::string(Screen) + "/ShopPanel/HatsContent")->ActiveSelf());

    Click(std::string(Screen) + "/ShopPanel/ShopClose");
    h.StepSeconds(0.3);
    EXPECT_FALSE(Find(Screen)->ActiveSelf());
}

TEST_F(CustomizationScreenPrefabTest, EveryTextOfEveryTileFitsItsBoxAndThePanelFitsTheCanvas) {
    OpenShop();
    const engine::RectF panel = RectOf(Find(std::string(Screen) + "/ShopPanel"));
    EXPECT_TRUE(Inside(panel, engine::Canvas::ReferenceRect()));
    EXPECT_LE(panel.width, 980.0f);
    EXPECT_LE(panel.height, 1600.0f);
    size_t filled = 0;
    // Passing true takes in inactive objects, so the skins, whose tab is hidden now, are measured
    // as well.
    for (const engine::Text* text : Find(Screen)->GetComponentsInChildren<engine::Text>(true)) {
        if (text->text.empty()) continue;
        ++filled;
        // Measure takes a whole font size, so a fractional one is rounded to the nearest: 27.5 is
        // measured as 28.
        const engine::Vector2 size =
            engine::Fonts::Measure(text->text, static_cast<int>(std::lround(text->fontSize)), text->bold);
        const engine::RectF box = RectOf(text->gameObject());
        EXPECT_LE(size.x, box.width) << text->text;
        EXPECT_LE(size.y, box.height) << text->text;
    }
    EXPECT_GT(filled, 30u);  // the tiles' bonus lines and prices were filled in
    // Only the sides are checked, because the list scrolls vertically and lower rows may lie
    // beyond the panel.
    for (const CustomizationItemView* tile : Find(Screen)->GetComponentsInChildren<CustomizationItemView>(true)) {
        if (!tile->ViewModel) continue;  // a template
        const engine::RectF rect = RectOf(tile->gameObject());
        EXPECT_GE(rect.x, panel.x) << tile->ViewModel->Id();
        EXPECT_LE(rect.x + rect.width, panel.x + panel.width) << tile->ViewModel->Id();
    }
}

TEST_F(CustomizationScreenPrefabTest, AQuickFlickScrollsTheHatsOnAndATapStillBuysTheTileUnderIt) {
    OpenShop();
    const std::string list = std::string(Screen) + "/ShopPanel/HatsContent";
    const engine::RectF view = RectOf(Find(list));
    // Looked up afresh on each call; only differences between its results are used.
    auto gridTop = [&] { return RectOf(Find(list + "/HatsGrid")).y; };
    const float start = gridTop();

    // From a tile of the second row, up the list by 300, down and up between two frames.
    const engine::Vector2 from = RectOf(Find(list + "/HatsGrid")->transform()->Children().at(2)->gameObject()).Center();
    const engine::Vector2 to = from + engine::Vector2{0.0f, 300.0f};
    // All three calls come before a single Step(), unlike ClickAt(), which runs a frame between
    // press and release.
    engine::Input::PointerDown(engine::Screen::CanvasToWindow(from));
    engine::Input::SetPointer(engine::Screen::CanvasToWindow(to));
    engine::Input::PointerUp(engine::Screen::CanvasToWindow(to));
    h.Step();
    // The first frame moves the grid by exactly the drag, 300 canvas units or 150 window pixels.
    // Passing 400 half a second later takes more than 100 units of further glide.
    EXPECT_FLOAT_EQ(gridTop(), start + 300.0f);
    h.StepSeconds(0.5);
    EXPECT_GT(gridTop(), start + 400.0f);  // it glides on
    // The flick began on a tile, yet its release must not count as a tap.
    EXPECT_FALSE(h.Log().Contains("Trying to buy"));

    // Lets the glide die out, so the tile found below is still under the pointer when it is
    // tapped.
    h.StepSeconds(5.0);
    const CustomizationItemView* shown = nullptr;
    // Keeps the last unowned tile whose centre lies within the list's visible height, since a tap
    // on a scrolled-out tile would miss it.
    for (const CustomizationItemView* tile : Find(list)->GetComponentsInChildren<CustomizationItemView>()) {
        const engine::Vector2 center = RectOf(tile->gameObject()).Center();
        if (tile->ViewModel && !tile->ViewModel->IsOwned.Value() && center.y > view.y && center.y < view.y + view.height)
            shown = tile;
    }
    ASSERT_NE(shown, nullptr);
    ClickAt(RectOf(shown->gameObject()).Center());
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Info, "Trying to buy " + shown->ViewModel->Id()));
}

TEST_F(CustomizationScreenPrefabTest, TheShopClosesWithTheSoundOfEveryOtherScreen) {
    const auto popups = h.Engine().FindObjectsOfType<PopupScreenView>(true);
    ASSERT_GE(popups.size(), 6u);
    const auto& closeSound = Find("MarketUI/UpgradesScreen")->GetComponent<PopupScreenView>()->closePanelSound;
    // Without this check, popups that all lacked a sound would compare equal and pass.
    ASSERT_NE(closeSound, nullptr);
    for (const PopupScreenView* popup : popups) EXPECT_EQ(popup->closePanelSound, closeSound) << popup->Name();

    engine::Audio::UseSilent();
    // The manager refers to its two audio sources by object id and component index (0 for effects,
    // 1 for music), so the order of the components matters.
    engine::SceneBuilder::Build(engine::Json::parse(R"({"objects": [{"id": 1, "name": "SFXManager", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "AudioSource", "playOnAwake": false},
        {"type": "SFXManager", "_sfxAudioSource": {"id": 1, "c": 0}, "_musicAudioSource": {"id": 1, "c": 1}}]}]})"),
                                "SFXManager");
    h.Step();
    OpenShop();
    const auto& played = engine::Audio::Silent()->History();
    // Taken after the shop has opened, so only sounds from the close press onward are searched. An
    // index is kept because the history grows during the click, which could invalidate an
    // iterator.
    const size_t before = played.size();
    Click(std::string(Screen) + "/ShopPanel/ShopClose");
    EXPECT_TRUE(std::any_of(played.begin() + static_cast<std::ptrdiff_t>(before), played.end(),
                            [](const auto& sound) { return sound.clip == "popup_close"; }));
}

}  // namespace
}  // namespace game
