/*
 * Makes the newest bill pool the shared instance; an older pool's destructor leaves it alone.
 */
#include "game/CashRegister/MoneyViewPool.h"

namespace game {

MoneyViewPool::MoneyViewPool(engine::Handle<MoneyView> templateObject) : ComponentPool(std::move(templateObject)) {
    _instance = this;
}

MoneyViewPool::~MoneyViewPool() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace game
