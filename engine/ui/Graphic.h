#pragma once
// Base of everything a canvas draws (images, texts, particles). Its colour's alpha is its fade; the canvas
// groups above multiply theirs in; a selectable tints its target graphic for its pressed and disabled looks.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

class Graphic : public Component, public IAlphaTarget {
public:
    Color color = Color::White();
    // Whether the pointer can hit it (and so whether it blocks what lies below).
    bool raycastTarget = true;

    void VisitFields(FieldVisitor& v) override;

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    void SetStateTint(Color tint) { _stateTint = tint; }
    Color StateTint() const { return _stateTint; }

    // rect: the element's rect on the canvas; groupAlpha: the canvas groups' alpha above it.
    virtual void Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) = 0;

protected:
    Color DrawColor(float groupAlpha) const;

private:
    Color _stateTint = Color::White();
};

}  // namespace engine
