#include "capture/CPickFrameShape.h"

#include <limits>

CPickFrameShape::Shape CPickFrameShape::Of(const Rect& rcPicture) {
    // In 64 bits: the sides of a rectangle far off the screen can be 2^32 apart.
    const int64_t nWidth = static_cast<int64_t>(rcPicture.right) - rcPicture.left;
    const int64_t nHeight = static_cast<int64_t>(rcPicture.bottom) - rcPicture.top;
    constexpr int64_t nLargest = std::numeric_limits<int32_t>::max();
    if (nWidth <= 0 || nHeight <= 0 || nWidth > nLargest || nHeight > nLargest) {
        return Shape{false, 0, 0, {0, 0, 0, 0}};
    }
    const auto w = static_cast<int32_t>(nWidth);
    const auto h = static_cast<int32_t>(nHeight);
    // Too narrow or too low for an interior: the band is all there is.
    if (w <= 2 * kThickness || h <= 2 * kThickness) {
        return Shape{true, w, h, {0, 0, 0, 0}};
    }
    return Shape{true, w, h, {kThickness, kThickness, w - kThickness, h - kThickness}};
}
