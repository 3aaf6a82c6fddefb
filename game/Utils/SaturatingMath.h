#pragma once
// Currency arithmetic in 32 bits. Signed overflow is undefined in C++, so sums and products of amounts stop at
// the limits of int32_t instead of wrapping.
#include <cstdint>
#include <limits>

namespace game {

constexpr int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt32(static_cast<int64_t>(a) + b); }
constexpr int32_t SaturatingSubtract(int32_t a, int32_t b) { return SaturateToInt32(static_cast<int64_t>(a) - b); }
constexpr int32_t SaturatingMultiply(int32_t a, int32_t b) { return SaturateToInt32(static_cast<int64_t>(a) * b); }

}  // namespace game
