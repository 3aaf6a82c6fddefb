#pragma once
// One entry of a tab bar: the tab and the panel shown while it is selected.
#include "game/UI/Tab.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

struct TabAndContent {
    engine::Handle<Tab> TabButton;
    engine::Handle<engine::GameObject> TabContent;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("TabButton", TabButton);
        v.Field("TabContent", TabContent);
    }
};

}  // namespace game
