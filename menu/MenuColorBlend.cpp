#include "menu/MenuColorBlend.h"

namespace {

// Written so that NaN fails the test as well.
bool IsUsableFactor(double factor) {
    return factor > 0.0 && factor <= 1.0;
}

uint32_t Channel(uint32_t cr, int shift) {
    return (cr >> shift) & 0xFFu;
}

uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// The product is rounded to double before the sum; the sum is truncated toward zero.
uint32_t LightenChannel(uint32_t ch, double factor) {
    const double product = factor * static_cast<double>(255u - ch);
    return static_cast<uint32_t>(static_cast<double>(ch) + product);
}

uint32_t DarkenChannel(uint32_t ch, double factor) {
    const double product = factor * static_cast<double>(ch);
    return static_cast<uint32_t>(static_cast<double>(ch) - product);
}

} // namespace

uint32_t MenuColorBlend::Lighten(uint32_t cr, double factor) {
    if (!IsUsableFactor(factor)) {
        return cr;
    }
    return Pack(LightenChannel(Channel(cr, 0), factor), LightenChannel(Channel(cr, 8), factor),
                LightenChannel(Channel(cr, 16), factor));
}

uint32_t MenuColorBlend::Darken(uint32_t cr, double factor) {
    if (!IsUsableFactor(factor)) {
        return cr;
    }
    return Pack(DarkenChannel(Channel(cr, 0), factor), DarkenChannel(Channel(cr, 8), factor),
                DarkenChannel(Channel(cr, 16), factor));
}
