#pragma once
// The four buffs, one of each kind, for the whole run. The buff offer loop shows one random buff at a time and
// withdraws the offers that were not taken.
#include "game/GameState/AssistantsSpeedBuff.h"
#include "game/GameState/Buff.h"
#include "game/GameState/DoubleMoneyBuff.h"
#include "game/GameState/ExtraCustomersBuff.h"
#include "game/GameState/PlayerSpeedBuff.h"

#include <memory>
#include <vector>

namespace game {

class BuffsViewModel {
public:
    BuffsViewModel();

    game::DoubleMoneyBuff& DoubleMoneyBuff() const { return *_doubleMoneyBuff; }
    game::ExtraCustomersBuff& ExtraCustomersBuff() const { return *_extraCustomersBuff; }
    game::PlayerSpeedBuff& PlayerSpeedBuff() const { return *_playerSpeedBuff; }
    game::AssistantsSpeedBuff& AssistantsSpeedBuff() const { return *_assistantsSpeedBuff; }

    // Shows one buff, uniformly among those not shown; nothing when all are.
    void ShowRandomBuff();
    // Hides the offers that were not taken; running buffs stay shown.
    void HideNonActiveBuffs();
    void HideBuffs();

private:
    std::shared_ptr<game::DoubleMoneyBuff> _doubleMoneyBuff;
    std::shared_ptr<game::ExtraCustomersBuff> _extraCustomersBuff;
    std::shared_ptr<game::PlayerSpeedBuff> _playerSpeedBuff;
    std::shared_ptr<game::AssistantsSpeedBuff> _assistantsSpeedBuff;
    std::vector<std::shared_ptr<Buff>> _buffs;
};

}  // namespace game
