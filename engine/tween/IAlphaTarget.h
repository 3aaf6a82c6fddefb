#pragma once
// Anything a fade tween can drive: sprite renderers, UI images and texts, canvas groups.
namespace engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
