#pragma once
// An unlockable object whose own unlock step only counts, for the floor tests.
#include "game/Shared/UnlockableObject.h"

namespace game {

class TestUnlockable final : public UnlockableObject {
public:
    int unlockSteps = 0;

    using UnlockableObject::MakeUnlockable;

protected:
    void OnUnlocked() override { ++unlockSteps; }
};

}  // namespace game
