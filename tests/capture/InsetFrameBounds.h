// What QuilletInset.exe, the test build of Quillet with a compositor that reports invisible borders, says
// about every top-level window: the frame it draws lies this many pixels inside the window rectangle on the
// left, the right and the bottom.
#pragma once

inline constexpr int kInvisibleBorder = 7;
