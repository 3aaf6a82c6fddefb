/*
 * Checks how the view on a character prefab shows the hat and skin of its customization view
 * model. Initialize only attaches the view model; the look is applied on the first frame, so tests
 * call h.Step() once before they expect it. From then on EquipHat and EquipSkin take effect at
 * once, without another step. An id that is empty or absent hides the hat but leaves the skin
 * alone, and an unknown id changes neither.
 */
#include "game/Configuration/ConfigurationService.h"
#include "game/Player/NibboltView.h"

#include "harness/Harness.h"

#include "engine/core/Instantiate.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Id = std::optional<std::string>;

// The shipped mascot and customer prefabs with the shipped hats and skins.
class NibboltViewTest : public ::testing::Test {
protected:
    // The configuration is shared between tests, so it is reset on both sides. The harness member
    // is built before this body and destroyed after the destructor's, so it exists during both
    // resets.
    NibboltViewTest() { ConfigurationService::Reset(); }
    ~NibboltViewTest() override { ConfigurationService::Reset(); }

    // The instance belongs to the engine and not to the caller; a test that wants it gone calls
    // Destroy.
    NibboltView* Spawn(const std::string& prefab) {
        engine::GameObject* go = engine::Instantiate(*engine::Resources::Load<engine::Prefab>(prefab));
        return go->GetComponent<NibboltView>();
    }
    // Gives an empty name both for a missing renderer and for one without a sprite, so a failed
    // comparison does not tell the two apart.
    static std::string SpriteOf(const engine::Handle<engine::SpriteRenderer>& part) {
        const auto* renderer = part.Get();
        return renderer && renderer->sprite ? renderer->sprite->AssetName() : "";
    }
    // The order of the parts here must match the list in Look, because the two vectors are
    // compared element by element.
    static std::vector<std::string> Parts(const NibboltView& view) {
        return {SpriteOf(view.HEAD),  SpriteOf(view.BODY),  SpriteOf(view.ARM_L), SpriteOf(view.ARM_R),
                SpriteOf(view.LEG_L), SpriteOf(view.LEG_R), SpriteOf(view.EAR_L), SpriteOf(view.EAR_R)};
    }
    static std::vector<std::string> Look(const std::string& look) {
        std::vector<std::string> out;
        for (const char* part : {"head", "body", "arm_l", "arm_r", "leg_l", "leg_r", "ear_l", "ear_r"})
            out.push_back("characters/" + look + "_" + part);
        return out;
    }
    // Visibility is the active flag of the hat's object, so it says nothing about which sprite the
    // renderer holds.
    static bool HatShown(const NibboltView& view) { return view.hatRenderer.Get()->gameObject()->ActiveSelf(); }

    harness::Harness h;
};

TEST_F(NibboltViewTest, TheFirstFrameShowsTheWornHatAndSkin) {
    NibboltView* view = Spawn("Player");
    auto viewModel = std::make_shared<NibboltCustomizationViewModel>(Id{"hat_01_cap"}, Id{"skin_03_mint"});
    view->Initialize(viewModel);
    EXPECT_EQ(Parts(*view), Look("nibbolt_classic")) << "nothing changes before the first frame";
    EXPECT_FALSE(HatShown(*view));

    h.Step();

    EXPECT_EQ(Parts(*view), Look("nibbolt_mint"));
    ASSERT_TRUE(HatShown(*view));
    EXPECT_EQ(SpriteOf(view->hatRenderer), "characters/hat_cap");
    EXPECT_EQ(view->hatRenderer.Get()->sortingOrder, view->hatSortingOrderFront);
}

TEST_F(NibboltViewTest, HatChangesFollowTheViewModel) {
    NibboltView* view = Spawn("Player");
    auto viewModel = std::make_shared<NibboltCustomizationViewModel>(Id{}, Id{});
    view->Initialize(viewModel);
    h.Step();
    EXPECT_FALSE(HatShown(*view));

    // No step is needed here: after the first frame the view reacts to the change itself.
    viewModel->EquipHat("hat_11_halo");
    EXPECT_TRUE(HatShown(*view));
    EXPECT_EQ(view->hatRenderer.Get()->sortingOrder, view->hatSortingOrderBehind) << "a halo sits behind the head";
    // Behind the head, in front of the ears and body, inside the character.
    EXPECT_LT(view->hatRenderer.Get()->sortingOrder, view->HEAD.Get()->sortingOrder);

    viewModel->EquipHat("hat_01_cap");
    EXPECT_GT(view->hatRenderer.Get()->sortingOrder, view->HEAD.Get()->sortingOrder) << "a front hat rises above";

    viewModel->EquipHat("no_such_hat");
    EXPECT_TRUE(HatShown(*view));
    EXPECT_EQ(SpriteOf(view->hatRenderer), "characters/hat_cap") << "an unknown id leaves the previous hat";

    for (const Id& off : {Id{""}, Id{}}) {
        // The cap goes back on before each way of taking it off. Otherwise the second round would
        // start with a hidden hat and prove nothing.
        viewModel->EquipHat("hat_01_cap");
        viewModel->EquipHat(off);
        EXPECT_FALSE(HatShown(*view));
    }
}

TEST_F(NibboltViewTest, TakingASkinOffOrAnUnknownSkinKeepsTheLastOne) {
    NibboltView* view = Spawn("Player");
    // The starting skin differs from the prefab's classic look, so the first check can only pass
    // if the skin was applied.
    auto viewModel = std::make_shared<NibboltCustomizationViewModel>(Id{}, Id{"skin_05_tiger"});
    view->Initialize(viewModel);
    h.Step();
    EXPECT_EQ(Parts(*view), Look("nibbolt_tiger"));

    viewModel->EquipSkin("skin_02_cocoa");
    EXPECT_EQ(Parts(*view), Look("nibbolt_cocoa"));
    // Unlike a hat, a skin has no off state: all three ids leave cocoa in place, so it need not be
    // equipped again between rounds.
    for (const Id& id : {Id{""}, Id{}, Id{"no_such_skin"}}) {
        viewModel->EquipSkin(id);
        EXPECT_EQ(Parts(*view), Look("nibbolt_cocoa"));
    }
}

TEST_F(NibboltViewTest, ACustomerWithEmptyIdsKeepsItsTemplatesLook) {
    NibboltView* view = Spawn("CustomerCat");
    // Customers go through the same Initialize as the mascot, and the empty skin id keeps the
    // prefab's own sprites.
    view->Initialize(std::make_shared<NibboltCustomizationViewModel>(Id{""}, Id{""}));
    h.Step();
    EXPECT_EQ(Parts(*view), Look("customer_cat"));
    EXPECT_FALSE(HatShown(*view));
}

TEST_F(NibboltViewTest, AReusedViewLetsGoOfItsPreviousViewModel) {
    NibboltView* view = Spawn("CustomerBear");
    auto first = std::make_shared<NibboltCustomizationViewModel>(Id{""}, Id{""});
    view->Initialize(first);
    h.Step();
    auto second = std::make_shared<NibboltCustomizationViewModel>(Id{""}, Id{""});
    view->Initialize(second);

    // Initialize has to drop the old subscriptions right away; there is no step between the second
    // call and this check.
    EXPECT_TRUE(first->EquippedHat.ValueChanged.Empty());
    EXPECT_TRUE(first->EquippedSkin.ValueChanged.Empty());
    first->EquipHat("hat_01_cap");
    EXPECT_FALSE(HatShown(*view)) << "the old view model no longer reaches it";
    // The first frame is already past, so the new view model reaches the view without another
    // step.
    second->EquipHat("hat_01_cap");
    EXPECT_TRUE(HatShown(*view));

    engine::Object::Destroy(view->gameObject());
    // Destruction is carried out during the step, and the subscriptions have to be gone after it.
    h.Step();
    EXPECT_TRUE(second->EquippedHat.ValueChanged.Empty());
    EXPECT_TRUE(second->EquippedSkin.ValueChanged.Empty());
    second->EquipSkin("skin_02_cocoa");  // reaches nothing destroyed
}

}  // namespace
}  // namespace game
