// CPoint: a POINT with constructors and arithmetic.
#pragma once

#include <windows.h>

// Adds no data to POINT, so it can stand wherever the system takes one, and a POINT converts to it
// implicitly.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(POINT pt) : POINT(pt) {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
};
