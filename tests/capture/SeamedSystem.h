// What copy_seam_tests' own CWindowDpi::Query and CDwmCloak::IsCloaked report for every window, in place of
// the system's answers: scales and a compositor that this Wine does not have.
#pragma once

#include "capture/CDpiScale.h"

namespace seamed {

// Nothing scaled and nothing cloaked until a test says otherwise.
inline CDpiScale::Report g_dpi{CDpiScale::Awareness::Unknown, 0, 96, 0};
inline bool g_bCloaked = false;

} // namespace seamed
