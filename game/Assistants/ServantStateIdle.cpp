/*
 * Sends the servant home and stops its walking animation on arrival; it does no work itself, so
 * only the machine's transitions end it.
 */
#include "game/Assistants/ServantStateIdle.h"

#include "game/Assistants/Servant.h"

#include "engine/render/Animator.h"

namespace game {

ServantStateIdle::ServantStateIdle(Servant& servant) : AssistantState(servant), _servant(servant) {}

void ServantStateIdle::OnEnter() {
    _servant.SetDestination(_servant.InitialPosition(), [this] { _servant.Animator().SetBool("IsMoving", false); });
    _servant.Animator().SetBool("IsMoving", true);
    _servant.Animator().SetBool("IsCarrying", false);
}

}  // namespace game
