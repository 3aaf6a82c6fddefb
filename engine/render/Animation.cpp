/*
 * Feeds the component's clip to its own ClipPlayer: Start begins it if playAutomatically is set,
 * and Update advances it by the frame's delta time.
 */
#include "engine/render/Animation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

void Animation::VisitFields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("playAutomatically", playAutomatically);
}

void Animation::Start() {
    if (playAutomatically) Play();
}

void Animation::Update() { _player.Advance(*gameObject(), Time::DeltaTime()); }

}  // namespace engine
