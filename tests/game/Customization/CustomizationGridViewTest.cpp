/*
 * Opens the customization shop from a prepared save and reads back what its grids and tiles
 * display. The tests find tiles by grid name and item id, then compare texts, sprites and active
 * flags with the test catalogue. Changes to the save are made before the shop opens, because the
 * tiles are built from it at that point. The last test calls a frame view directly with a rarity
 * it does not know.
 */
#include "game/Customization/CustomizationGridView.h"

#include "game/Customization/RarityFrameView.h"
#include "game/Customization/ShopTestSetup.h"
#include "game/Utils/Exceptions.h"

#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace game {
namespace {

using IdList = std::vector<std::string>;

class CustomizationGridViewTest : public ShopTestSetup {};

TEST_F(CustomizationGridViewTest, EachGridListsItsKindInCatalogueOrderAndBothKindsListHatsFirst) {
    OpenShop();
    const IdList hats{"hat_1_straw", "hat_2_cap", "hat_3_crown", "hat_4_halo"};
    const IdList skins{"skin_1_classic", "skin_2_fox"};
    EXPECT_EQ(Ids("Hats"), hats);
    EXPECT_EQ(Ids("Skins"), skins);
    IdList all = hats;
    all.insert(all.end(), skins.begin(), skins.end());
    EXPECT_EQ(Ids("All"), all);
    // A warning here would mean that an item was left out, as happens in the next test.
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CustomizationGridViewTest, AnItemWithoutAViewModelGetsNoTileAndAWarning) {
    // The item stays in the catalogue and loses only its saved entry, so the grid meets an id it
    // has no view model for. It must skip that one and still list the hats after it.
    Saved().CustomizationItems->Remove("hat_2_cap");
    OpenShop();
    EXPECT_EQ(Ids("Hats"), (IdList{"hat_1_straw", "hat_3_crown", "hat_4_halo"}));
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Warning, "hat_2_cap"));
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(CustomizationGridViewTest, ATileShowsItsBonusLinesInOrderAndThePriceOfItsKind) {
    struct Case {
        const char* id;
        const char* stats;
        const char* amount;    // the money or gem price, or none
        const char* currency;  // its icon
        const char* progress;  // the ad price, or none
    };
    // The cap shows that bonus lines keep their order and that 12.5 keeps its decimal while 10 has
    // none. The crown shows that a bonus of zero still gets a line, unlike an item without
    // bonuses, whose text is empty.
    const Case cases[] = {
        {"hat_1_straw", "", nullptr, nullptr, nullptr},  // owned: no price
        {"hat_2_cap", "+ 12.5% Workers Speed\n+ 10% Player Speed", "500", "coin", nullptr},
        {"hat_3_crown", "+ 0% Machines Speed", nullptr, nullptr, "0/3"},
        {"hat_4_halo", "", "40", "gem", nullptr},
    };
    OpenShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CustomizationItemView* tile = Tile("Hats", c.id);
        EXPECT_EQ(tile->txtStats->text, c.stats);
        const CurrencyCostView& currency = *tile->currencyCostView;
        // A tile carries both price views and switches them on or off, so a null in the table
        // means the view must be inactive. Its texts are compared only when it is shown.
        ASSERT_EQ(currency.gameObject()->ActiveSelf(), c.amount != nullptr);
        if (c.amount) {
            EXPECT_EQ(currency.txtCost->text, c.amount);
            EXPECT_EQ(currency.imgCurrency->sprite, engine::Sprite::Load(c.currency));
        }
        const RewardedVideoCostView& ad = *tile->rewardedVideoCostView;
        ASSERT_EQ(ad.gameObject()->ActiveSelf(), c.progress != nullptr);
        if (c.progress) {
            EXPECT_EQ(ad.txtProgress->text, c.progress);
        }
    }
}

TEST_F(CustomizationGridViewTest, ATileShowsItsPictureInTheFrameOfItsRarity) {
    OpenShop();
    const std::pair<const char*, const char*> frames[] = {{"hat_1_straw", "frame_common"},
                                                          {"hat_2_cap", "frame_rare"},
                                                          {"hat_3_crown", "frame_epic"},
                                                          {"hat_4_halo", "frame_legendary"}};
    for (const auto& [id, frame] : frames) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Tile("Hats", id)->rarityFrameView->frame->sprite, engine::Sprite::Load(frame));
    }
    // The picture belongs to the item and the frame to its rarity, so the two sprites are checked
    // separately.
    EXPECT_EQ(Tile("Hats", "hat_2_cap")->icon->sprite, engine::Sprite::Load("icon_cap"));
}

TEST_F(CustomizationGridViewTest, ARarityWithoutAFrameIsNotImplemented) {
    OpenShop();
    RarityFrameView& view = *Tile("Hats", "hat_2_cap")->rarityFrameView;
    try {
        // The cast makes a value outside the known rarities. The view must throw before it assigns
        // a sprite, so that the rare frame from opening the shop survives.
        view.Initialize(static_cast<Rarity>(7));
        FAIL() << "no error";
    } catch (const NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "Rarity not implemented, 7");
    }
    EXPECT_EQ(view.frame->sprite, engine::Sprite::Load("frame_rare"));  // left as it was
}

}  // namespace
}  // namespace game
