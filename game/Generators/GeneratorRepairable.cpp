/*
 * Passes a repair on to the generator found among its parents in Awake, and can be interacted with
 * only while that generator exists and is broken.
 */
#include "game/Generators/GeneratorRepairable.h"

#include "game/Generators/Generator.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GeneratorRepairable);

void GeneratorRepairable::Awake() { _generator = GetComponentInParent<Generator>(); }

bool GeneratorRepairable::CanInteract() const {
    const Generator* generator = _generator.Get();
    return generator && generator->IsBroken();
}

void GeneratorRepairable::Repair() { _generator->Repair(); }

}  // namespace game
