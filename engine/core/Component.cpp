/*
 * Forwards type-name lookups to the registry and enable changes to the running engine.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

const std::string& Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before the object is live only the flag changes; Engine::Activate reads it later.
    if (_gameObject->_live && !IsDestroyed()) Engine::Current().SetComponentEnabled(this, enabled);
}

}  // namespace engine
