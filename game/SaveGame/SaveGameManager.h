#pragma once
// The save scheduler: one component for the whole run (kept across scene loads) that writes the tree a short,
// fixed time after the last change, so a run of quick changes costs one write. Busy play cannot hold a save back
// for ever: a queued save is written at the latest MaxSaveDelaySeconds after the first request that is still
// pending. A pending save is written when the game loses focus (Application::FocusChanged) and when the
// scheduler goes away with the game.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"

#include <cstdint>

namespace game {

class SaveGameManager final : public engine::Component {
public:
    static constexpr float MaxSaveDelaySeconds = 10.0f;

    // The one scheduler of the run; none before the launch scene made it.
    static const engine::Handle<SaveGameManager>& Instance() { return _instance; }

    // Marks a save pending and restarts the countdown.
    void QueueSave();
    // Writes a pending save now.
    void WritePendingSave();
    bool SaveQueued() const { return _saveQueued; }

    void VisitFields(engine::FieldVisitor& v) override { v.Field("saveCooldown", saveCooldown); }

    // Quiet seconds before a queued save is written.
    int32_t saveCooldown = 1;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteQueuedSave();

    static inline engine::Handle<SaveGameManager> _instance;
    bool _registered = false;
    engine::Subscription _focusChanged;
    float _currentSaveCooldown = 0.0f;
    bool _saveQueued = false;
    // Unscaled seconds since the oldest request still pending.
    float _pendingSeconds = 0.0f;
};

}  // namespace game
