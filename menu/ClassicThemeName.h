// ClassicThemeName: tells from the current theme file's path whether the "Windows Classic" theme is the
// one selected. The path comes from the registry, so it is read as bytes of a known buffer size.
#pragma once

#include <cstddef>

class ClassicThemeName {
public:
    // True when the text in data (up to its NUL or the end of size bytes) ends in "Windows Classic.theme",
    // letters compared without regard to case.
    static bool Matches(const char* data, size_t size);
};
