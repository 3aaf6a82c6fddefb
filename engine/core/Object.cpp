/*
 * Gives each object an instance id counted up from 1, and marks its shared anchor dead on
 * destruction so handles can outlive it.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : _anchor(std::make_shared<ObjectAnchor>()), _instanceId(NextInstanceId()) {}

Object::~Object() { _anchor->alive = false; }

void Object::Destroy(Object* object) {
    if (object) Engine::Current().Destroy(object);
}

}  // namespace engine
