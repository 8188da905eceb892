// MenuColorBlend: the two colour blends every derived colour of the menus is computed with. Colours are
// packed as 0x00BBGGRR; the arithmetic is fixed to double precision and truncation so results are exact.
#pragma once

#include <cstdint>

class MenuColorBlend {
public:
    // Moves every channel toward 255 by factor of its distance; a factor outside (0, 1] or NaN gives cr back.
    static uint32_t Lighten(uint32_t cr, double factor);
    // Moves every channel toward 0 by factor of its value; a factor outside (0, 1] or NaN gives cr back.
    static uint32_t Darken(uint32_t cr, double factor);
};
