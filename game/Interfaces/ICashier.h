#pragma once
// Whoever staffs the cash register (the mascot, the cashier).
namespace game {

class ICashier {
public:
    virtual ~ICashier() = default;
};

}  // namespace game
