#pragma once
// Base of every engine object (game objects and components). Its anchor is what weak handles watch: it dies
// the moment the object is destroyed, although the memory goes only at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct ObjectAnchor {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const = 0;
    bool IsDestroyed() const { return !_anchor->alive; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return _anchor; }
    uint64_t InstanceId() const { return _instanceId; }

    // Deferred to the end of the frame; the object reads as destroyed from this call on.
    static void Destroy(Object* object);

protected:
    void MarkDestroyed() { _anchor->alive = false; }
    friend class Engine;

private:
    std::shared_ptr<ObjectAnchor> _anchor;
    uint64_t _instanceId;
    // Destroyed by a call of its own, or torn down: it stays destroyed. An object that reads as destroyed only
    // because an ancestor was, lives again when it is moved out of that ancestor before the end of the frame.
    bool _destroyRequested = false;
};

}  // namespace engine
