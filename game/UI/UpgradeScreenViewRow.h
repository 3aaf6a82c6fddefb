#pragma once
// One row of the upgrades screen: an upgradeable object's icon, the icons of what it works on, its name and
// level, the stat lines its next tier changes and the button that buys that tier. The row shows itself only
// while its object is unlocked; it refreshes when the screen opens and after a tier bought on it.
//
// The kinds work out the icons from their view model and the scene, then call Initialize here. The row must
// be active (created) before it is initialized: its creation step hides the target frames that the refresh
// then shows.
#include "game/Configuration/MarketIdentity.h"
#include "game/GameState/IUpgradeableViewModel.h"
#include "game/UI/UpgradeStatsRowView.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameManager;

class UpgradeScreenViewRow : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> upgradeTierSound;
    float upgradeTierVolume = 1.0f;
    // Each slot sits in a frame object, shown only while the slot holds an icon.
    std::vector<engine::Handle<engine::Image>> targetSlots;
    engine::Handle<engine::Image> icon;
    engine::Handle<UpgradeStatsRowView> statsRow;
    engine::Handle<engine::Transform> statsContainer;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtCurrentTier;
    engine::Handle<engine::Text> txtNextTierCost;
    engine::Handle<engine::Button> btnUpgrade;
    engine::Handle<engine::GameObject> maxedOutObject;

    void VisitFields(engine::FieldVisitor& v) override;

    // Null until initialized.
    IUpgradeableViewModel* ViewModel() const { return _viewModel.get(); }

    void Initialize(std::shared_ptr<IUpgradeableViewModel> viewModel, std::shared_ptr<const engine::Sprite> mainIcon,
                    std::vector<std::shared_ptr<const engine::Sprite>> targetIcons);
    void RefreshView();
    void OnUpgradeClicked();
    void OnUnlockedChanged(const bool& oldValue, const bool& newValue);

protected:
    void Awake() override;
    void OnDestroy() override;

    // The end of every refresh below the highest tier.
    virtual void OnRefreshView() = 0;

    // The scene's registry; throws when there is none.
    static GameManager& Registry();
    // The first scene object of the identity, or null when the scene has none (the market's configuration and
    // its scene disagree, or the object switched itself off): a warning names the identity, and the row is left
    // out.
    template <class T>
    T* FindSceneObject(const std::vector<engine::Handle<T>>& objects, MarketIdentity identity, const char* kind) const {
        for (const auto& object : objects)
            if (object && object->Identity == identity) return object.Get();
        WarnMissingSceneObject(kind, identity);
        return nullptr;
    }

private:
    void WarnMissingSceneObject(const char* kind, MarketIdentity identity) const;

    std::shared_ptr<IUpgradeableViewModel> _viewModel;
    // Made at the first refresh below the highest tier, one line per stat; their number does not change.
    std::optional<std::vector<engine::Handle<UpgradeStatsRowView>>> _rows;
    std::vector<std::shared_ptr<const engine::Sprite>> _targetIcons;
    std::shared_ptr<const engine::Sprite> _mainIcon;
};

}  // namespace game
