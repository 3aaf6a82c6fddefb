#pragma once
// Implemented by components that want to hear of trigger contacts. A contact is a pair of touching colliders of
// which at least one is a trigger and at least one moves with a dynamic or kinematic body. Both colliders'
// objects hear of it, and so does the object of the Rigidbody2D a collider moves with when that is another one.
//
// Rules (PhysicsWorld2D tracks the pairs itself, so they hold for every kind of body and for trigger pairs):
// - Enter when a pair starts touching, also when a collider is enabled or its object activated over an overlap.
// - Stay once per fixed step for every touching pair, the entering step included (after the enter).
// - Exit when it stops touching, also when a collider is disabled or its object deactivated.
// - The calls come after the physics step, from the frame loop; exits first, then enters, then stays.
// - Only active and enabled components are called; nothing is called for a pair of which one collider was
//   destroyed, nor while a scene is being torn down.
namespace engine {

class Collider2D;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
};

}  // namespace engine
