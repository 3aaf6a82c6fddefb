#pragma once
// An object a character acts on while touching it, and whether it can be acted on now.
namespace game {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool CanInteract() const = 0;
};

}  // namespace game
