/*
 * Specialises EnumNames with one table per enumeration, pairing each listed value with the text
 * that stands for it.
 */
#pragma once
// Scene-data names of the drawing enumerations the UI components expose as fields.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

#include <utility>

namespace engine {

template <>
struct EnumNames<TextAlignment> {
    // The strings are a data format: scene data that holds a name stops matching if its spelling
    // changes here, and a value without a row has no name.
    static constexpr std::pair<TextAlignment, const char*> table[] = {
        {TextAlignment::TopLeft, "TopLeft"},       {TextAlignment::Top, "Top"},
        {TextAlignment::TopRight, "TopRight"},     {TextAlignment::Left, "Left"},
        {TextAlignment::Center, "Center"},         {TextAlignment::Right, "Right"},
        {TextAlignment::BottomLeft, "BottomLeft"}, {TextAlignment::Bottom, "Bottom"},
        {TextAlignment::BottomRight, "BottomRight"},
    };
};

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> table[] = {
        {FillMethod::Horizontal, "Horizontal"},
        {FillMethod::Vertical, "Vertical"},
        {FillMethod::Radial360, "Radial360"},
    };
};

}  // namespace engine
