#pragma once
// The market's warnings: one icon under warningsParent for every source that needs the player, taken from a
// pool and given back when the source is fine again. At most maxShownWarnings icons are shown at once (what the
// container holds inside the window); the sources after them wait, in order, for a shown one to go. One per
// market scene; the sources reach it through Instance().
#include "game/Warnings/IMarketWarning.h"
#include "game/Warnings/MarketWarning.h"
#include "game/Warnings/MarketWarningsPool.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class MarketWarningController final
    : public engine::Component,
      public engine::Singleton<MarketWarningController, engine::SingletonPolicy::LatestWins> {
public:
    engine::Handle<MarketWarning> warningTemplate;
    engine::Handle<engine::Transform> warningsParent;
    // 0: no limit.
    int maxShownWarnings = 0;

    void VisitFields(engine::FieldVisitor& v) override;

    // Shows an icon for the source. A source that already has one keeps it: the second call is logged as an
    // error and takes no icon.
    void AddWarning(IMarketWarning* warning);
    // Gives the source's icon back to the pool; a source without an icon is ignored.
    void RemoveWarning(IMarketWarning* warning);

    // The source's icon, shown or waiting for a place; null when the source has none.
    MarketWarning* WarningFor(const IMarketWarning* warning) const;
    size_t WarningCount() const { return _marketWarnings.size(); }

protected:
    void Awake() override;

private:
    struct Entry {
        const IMarketWarning* key;
        engine::Handle<IMarketWarning> source;
        engine::Handle<MarketWarning> icon;
    };
    std::vector<Entry>::iterator Find(const IMarketWarning* warning);
    // Icons whose source or icon object was destroyed without a RemoveWarning.
    void ForgetDestroyed();
    // Shows the first maxShownWarnings icons and hides the rest.
    void ShowIconsThatFit();

    std::unique_ptr<MarketWarningsPool> _marketWarningPool;
    std::vector<Entry> _marketWarnings;
};

}  // namespace game
