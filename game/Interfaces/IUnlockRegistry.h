#pragma once
// The scene's registry as the generators and shelves see it: each one unlocked during play joins it at once.
// The registry stands above them, so it registers its lookup here when the program starts.
namespace game {

class Generator;
class Shelf;

class IUnlockRegistry {
public:
    using Lookup = IUnlockRegistry* (*)();

    virtual ~IUnlockRegistry() = default;
    virtual void AddGenerator(Generator* generator) = 0;
    virtual void AddShelf(Shelf* shelf) = 0;

    // The scene's registry: what the registered lookup answers, null without one.
    static IUnlockRegistry* Current();
    static void SetLookup(Lookup lookup);

private:
    static Lookup& Registered();
};

}  // namespace game
