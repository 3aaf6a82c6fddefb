/*
 * Keeps sources in the order they asked, each paired with an icon from the pool. Adding and
 * removing both drop dead entries first, then change the list, then decide again which icons are
 * active, so a removal near the front lets a waiting icon appear.
 */
#include "game/Warnings/MarketWarningController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(MarketWarningController);

void MarketWarningController::VisitFields(engine::FieldVisitor& v) {
    v.Field("warningTemplate", warningTemplate);
    v.Field("warningsParent", warningsParent);
    v.Field("maxShownWarnings", maxShownWarnings);
}

void MarketWarningController::Awake() {
    RegisterInstance(this);
    _marketWarnings.clear();
    // AddWarning takes its icons from this pool, so it can run only after Awake.
    _marketWarningPool = std::make_unique<MarketWarningsPool>(warningTemplate);
}

void MarketWarningController::AddWarning(IMarketWarning* warning) {
    if (!warning) {
        engine::Log::Error("A market warning needs a source");
        return;
    }
    // Dead entries go first: a new source may be allocated at a destroyed one's address, and the
    // stale key would make Find refuse it.
    ForgetDestroyed();
    // Checked before an icon is taken, so a refused call leaves nothing behind.
    if (Find(warning) != _marketWarnings.end()) {
        engine::Log::Error("A market warning is already shown for this source; the second one is refused");
        return;
    }
    MarketWarning* shown = _marketWarningPool->GetResource();
    shown->Initialize(warning);
    shown->transform()->SetParent(warningsParent.Get(), false);
    // The key is the bare address, kept for comparing; the handle turns null when the source is
    // destroyed.
    _marketWarnings.push_back({warning, warning, shown});
    ShowIconsThatFit();
}

void MarketWarningController::RemoveWarning(IMarketWarning* warning) {
    ForgetDestroyed();
    auto found = Find(warning);
    if (found != _marketWarnings.end()) {
        _marketWarningPool->Store(found->icon.Get());
        _marketWarnings.erase(found);
    }
    ShowIconsThatFit();
}

MarketWarning* MarketWarningController::WarningFor(const IMarketWarning* warning) const {
    // Being const, this lookup cannot purge the list, so it skips entries with a dead source
    // instead.
    for (const Entry& entry : _marketWarnings)
        if (entry.key == warning && entry.source) return entry.icon.Get();
    return nullptr;
}

std::vector<MarketWarningController::Entry>::iterator MarketWarningController::Find(const IMarketWarning* warning) {
    return std::find_if(_marketWarnings.begin(), _marketWarnings.end(),
                        [warning](const Entry& entry) { return entry.key == warning; });
}

void MarketWarningController::ForgetDestroyed() {
    for (auto it = _marketWarnings.begin(); it != _marketWarnings.end();) {
        if (it->source && it->icon) {
            ++it;
            continue;
        }
        if (MarketWarning* icon = it->icon.Get()) _marketWarningPool->Store(icon);
        it = _marketWarnings.erase(it);
    }
}

void MarketWarningController::ShowIconsThatFit() {
    for (size_t i = 0; i < _marketWarnings.size(); ++i) {
        // With a limit of 2, entries 0 and 1 show and entry 2 waits; a limit below zero also means
        // no limit.
        const bool fits = maxShownWarnings <= 0 || i < static_cast<size_t>(maxShownWarnings);
        // The icon is used unchecked because both callers ran ForgetDestroyed first.
        _marketWarnings[i].icon->gameObject()->SetActive(fits);
    }
}

}  // namespace game
