/*
 * Shows the marker by switching its object on or off, and keeps the state in a flag that Start
 * applies again, so a SetMax made before Start is not lost.
 */
#include "game/Shared/StackSlotView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StackSlotView);

void StackSlotView::VisitFields(engine::FieldVisitor& v) { v.Field("txtMax", txtMax); }

void StackSlotView::Start() { txtMax->gameObject()->SetActive(_isMax); }

void StackSlotView::SetMax(bool max) {
    _isMax = max;
    txtMax->gameObject()->SetActive(_isMax);
}

void StackSlotView::FlipMax() { txtMax->flipX = true; }

void StackSlotView::UnFlipMax() { txtMax->flipX = false; }

}  // namespace game
