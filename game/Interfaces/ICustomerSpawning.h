#pragma once
// What sends customers into a market: the registry starts it once the market has something to make.
namespace game {

class ICustomerSpawning {
public:
    virtual ~ICustomerSpawning() = default;
    // Starts one spawning run.
    virtual void Enable() = 0;
};

}  // namespace game
