#pragma once
// A sprite (or a plain rectangle of its colour when it has none), whole or filled: cut horizontally,
// vertically or radially to its fill amount from its fill origin.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <utility>

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> table[] = {{ImageType::Simple, "Simple"},
                                                                  {ImageType::Filled, "Filled"}};
};

class Image final : public Graphic {
public:
    // Set from code until sprite assets have a scene-field codec.
    std::shared_ptr<const Sprite> sprite;
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene data
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void VisitFields(FieldVisitor& v) override;
    void Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) override;
};

}  // namespace engine
