#pragma once
// A market scene whose tutorial is done opens on its markets screen, over the rest of the interface. Tests of
// the interface beneath close it first, as a player would.
#include "game/UI/PopupScreenView.h"

#include "engine/core/GameObject.h"
#include "harness/Harness.h"

namespace game {

inline void CloseMarketsScreen(harness::Harness& h) {
    engine::GameObject* screen = h.Find("MarketUI/MarketsScreen");
    if (!screen || !screen->ActiveSelf()) return;
    screen->GetComponent<PopupScreenView>()->Hide();
    h.StepSeconds(0.3);
}

}  // namespace game
