/*
 * Checks the text shown for an item's stat and the parsing of hats and skins from JSON held in the
 * test. Parse takes the document and the asset's name, so no fixture folder is needed, and the
 * name serves to point errors at a file.
 */
#include "game/Configuration/AdsCost.h"
#include "game/Configuration/CurrencyCost.h"
#include "game/Configuration/CustomizationExtensions.h"
#include "game/Configuration/HatData.h"
#include "game/Configuration/NibboltSkin.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(CustomizationExtensions, StatTexts) {
    struct Case {
        CustomizationItemStat stat;
        const char* text;
    };
    // Whole values print without decimals and fractions stay: 10.0 gives "10", 12.5 gives "12.5".
    // Type 7 has no name, so its text ends after the percent sign and a space.
    const Case cases[] = {
        {{CustomizationItemStatType::PlayerSpeed, 10.0f}, "+ 10% Player Speed"},
        {{CustomizationItemStatType::WorkersSpeed, 12.5f}, "+ 12.5% Workers Speed"},
        {{CustomizationItemStatType::MachinesSpeed, 0.0f}, "+ 0% Machines Speed"},
        {{static_cast<CustomizationItemStatType>(7), 5.0f}, "+ 5% "},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomizationExtensions::ToReadableString(c.stat), c.text);
    // A negative type gives an empty text, unlike an unknown positive one, which keeps its number.
    EXPECT_EQ(CustomizationExtensions::ToReadableString(static_cast<CustomizationItemStatType>(-1)), "");
}

TEST(CustomizationCatalogue, AHatReadsEveryStatAndItsKindOfPrice) {
    auto hat = engine::AssetTraits<HatData>::Parse(
        engine::Json::parse(R"({"Rarity": "Epic", "Icon": "hat_top", "SortingOrder": 1,
            "Cost": {"Kind": "CurrencyCost", "CurrencyType": "Gem", "Amount": 50},
            "Stats": [{"Type": "PlayerSpeed", "Value": 10}, {"Type": "PlayerSpeed", "Value": 20}]})"),
        "top");
    EXPECT_EQ(hat->Rarity, Rarity::Epic);
    EXPECT_EQ(hat->SortingOrder, HatSortingOrder::Front);
    EXPECT_FALSE(hat->IsOwnedByDefault);
    ASSERT_EQ(hat->Stats.size(), 2u);  // both listed; which one counts is the player's rule
    EXPECT_FLOAT_EQ(hat->Stats[1].Value, 20.0f);
    auto cost = std::dynamic_pointer_cast<const CurrencyCost>(hat->Cost);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->CurrencyType, CurrencyType::Gem);
    EXPECT_EQ(cost->Amount, 50);
}

TEST(CustomizationCatalogue, MalformedItemsAreRefusedNamingTheAsset) {
    // In order: an unknown kind of cost, a cost without a kind, a member that belongs to another
    // kind, an unknown rarity and an unknown field.
    const char* documents[] = {
        R"({"Cost": {"Kind": "TicketCost", "Amount": 1}})",
        R"({"Cost": {"Amount": 1}})",
        R"({"Cost": {"Kind": "AdsCost", "Amount": 1, "CurrencyType": "Money"}})",
        R"({"Rarity": "Mythic"})",
        R"({"Colour": "red"})",
    };
    for (const char* document : documents) {
        try {
            engine::AssetTraits<NibboltSkin>::Parse(engine::Json::parse(document), "odd");
            ADD_FAILURE() << document;
        } catch (const engine::SceneDataError& e) {
            // Looks for the path built from the name "odd" and leaves the rest of the message
            // free.
            EXPECT_NE(std::string(e.what()).find("cosmetics/skins/odd.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
