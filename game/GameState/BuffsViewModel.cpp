/*
 * Creates the four buffs and changes their shown flags as a group; the typed pointers and the list
 * refer to the same objects, so a change through either is seen by both.
 */
#include "game/GameState/BuffsViewModel.h"

#include "game/Utils/Extensions.h"

namespace game {

BuffsViewModel::BuffsViewModel()
    : _doubleMoneyBuff(std::make_shared<game::DoubleMoneyBuff>()),
      _extraCustomersBuff(std::make_shared<game::ExtraCustomersBuff>()),
      _playerSpeedBuff(std::make_shared<game::PlayerSpeedBuff>()),
      _assistantsSpeedBuff(std::make_shared<game::AssistantsSpeedBuff>()),
      _buffs{_doubleMoneyBuff, _extraCustomersBuff, _playerSpeedBuff, _assistantsSpeedBuff} {}

void BuffsViewModel::ShowRandomBuff() {
    auto buff = Extensions::GetRandomElement(_buffs, [](const auto& b) { return !b->IsShown.Value(); });
    if (buff) buff->Show();
}

void BuffsViewModel::HideNonActiveBuffs() {
    for (const auto& buff : _buffs)
        if (!buff->IsActive()) buff->Hide();
}

void BuffsViewModel::HideBuffs() {
    // Running buffs are hidden too, but they stay active because only the shown flag changes.
    for (const auto& buff : _buffs) buff->Hide();
}

}  // namespace game
