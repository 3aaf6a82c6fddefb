#pragma once
// The pool of bills. The pool made last is the one bills go back to after a flight (Instance); it stops being
// the instance when its owner, the scene's bill pile, goes with its scene.
#include "game/CashRegister/MoneyView.h"
#include "game/Utils/ComponentPool.h"

namespace game {

class MoneyViewPool final : public ComponentPool<MoneyView> {
public:
    explicit MoneyViewPool(engine::Handle<MoneyView> templateObject);
    ~MoneyViewPool();
    MoneyViewPool(const MoneyViewPool&) = delete;
    MoneyViewPool& operator=(const MoneyViewPool&) = delete;

    static MoneyViewPool* Instance() { return _instance; }

private:
    static inline MoneyViewPool* _instance = nullptr;
};

}  // namespace game
