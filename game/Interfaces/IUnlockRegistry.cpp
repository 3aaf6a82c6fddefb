/*
 * Finds the registry through a plain function pointer, called afresh on every request, so no
 * registry pointer is cached here.
 */
#include "game/Interfaces/IUnlockRegistry.h"

namespace game {

IUnlockRegistry::Lookup& IUnlockRegistry::Registered() {
    static Lookup lookup = nullptr;
    return lookup;
}

IUnlockRegistry* IUnlockRegistry::Current() {
    const Lookup lookup = Registered();
    return lookup ? lookup() : nullptr;
}

void IUnlockRegistry::SetLookup(Lookup lookup) { Registered() = lookup; }

}  // namespace game
