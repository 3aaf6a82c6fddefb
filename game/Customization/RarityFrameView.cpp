/*
 * Shows the frame sprite of a rarity, which Initialize stores and draws at once and Start draws
 * again from the stored value.
 */
#include "game/Customization/RarityFrameView.h"

#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/ComponentRegistry.h"

#include <fmt/format.h>

namespace game {

ENGINE_REGISTER_COMPONENT(RarityFrameView);

void RarityFrameView::VisitFields(engine::FieldVisitor& v) {
    v.Field("frame", frame);
    v.Field("common", common);
    v.Field("rare", rare);
    v.Field("epic", epic);
    v.Field("legendary", legendary);
}

// A frame that was never given a rarity still gets a sprite here, the common one.
void RarityFrameView::Start() { RefreshFrame(); }

void RarityFrameView::Initialize(game::Rarity rarity) {
    _rarity = rarity;
    RefreshFrame();
}

void RarityFrameView::RefreshFrame() {
    // Without a default label compilers can warn of an enumerator left out; the cases return, so
    // only a value outside the four gets past the switch.
    switch (_rarity) {
        case Rarity::Common: frame->sprite = common; return;
        case Rarity::Rare: frame->sprite = rare; return;
        case Rarity::Epic: frame->sprite = epic; return;
        case Rarity::Legendary: frame->sprite = legendary; return;
    }
    throw NotImplementedError(fmt::format("Rarity not implemented, {0}", EnumToString(_rarity)));
}

}  // namespace game
