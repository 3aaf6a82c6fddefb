#pragma once
// The ad managers live for the whole run, whichever market scene placed them first: the first copy's object
// is kept across scene loads, and a copy placed by a later scene destroys its object. Keeping an object keeps
// its whole root, so the kept object leaves the scene's services first.
//   if (!KeepForTheRun(*this, RegisterInstance(this))) return;
#include "engine/core/Component.h"

namespace game {

// Returns isFirst.
bool KeepForTheRun(engine::Component& manager, bool isFirst);

}  // namespace game
