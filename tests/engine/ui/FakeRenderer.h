/*
 * Replaces the real renderer in UI tests by appending each draw or clip request to one list, which
 * a test then reads back. Nothing here empties the list, so it grows for as long as the same
 * renderer is used.
 */
#pragma once
// Records what the UI draws, in order.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

#include <string>
#include <vector>

namespace uitest {

// One record serves all kinds of call: text and textSize are filled in for Text only, and PopClip
// leaves the rectangle and colour at their defaults.
struct DrawCall {
    enum class Kind { Sprite, SpriteFilled, Rect, Text, PushClip, PopClip };
    Kind kind;
    engine::RectF rect;
    engine::Color color;
    std::string text;
    float textSize = 0.0f;
};

class FakeRenderer final : public engine::Renderer2D {
public:
    std::vector<DrawCall> calls;

    void DrawSprite(const engine::Sprite&, const engine::RectF& dest, engine::Color tint, float, bool, bool) override {
        calls.push_back({DrawCall::Kind::Sprite, dest, tint, {}});
    }
    void DrawSpriteFilled(const engine::Sprite&, const engine::RectF& dest, engine::Color tint,
                          const engine::FillSettings&) override {
        calls.push_back({DrawCall::Kind::SpriteFilled, dest, tint, {}});
    }
    void DrawRect(const engine::RectF& rect, engine::Color color) override {
        calls.push_back({DrawCall::Kind::Rect, rect, color, {}});
    }
    void DrawText(std::string_view text, const engine::TextStyle& style, const engine::RectF& box) override {
        calls.push_back({DrawCall::Kind::Text, box, style.color, std::string(text), style.size});
    }
    // Uses a fixed width of half the text size per byte, so layouts do not depend on a font: four
    // characters at size 20 measure 40 by 20.
    engine::Vector2 MeasureText(std::string_view text, const engine::TextStyle& style) override {
        return {style.size * 0.5f * static_cast<float>(text.size()), style.size};
    }
    void PushClip(const engine::RectF& rect) override { calls.push_back({DrawCall::Kind::PushClip, rect, {}, {}}); }
    void PopClip() override { calls.push_back({DrawCall::Kind::PopClip, {}, {}, {}}); }

    // Returns copies in the order they were drawn, so the result stays valid after the renderer is
    // gone.
    std::vector<DrawCall> Only(DrawCall::Kind kind) const {
        std::vector<DrawCall> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

}  // namespace uitest
