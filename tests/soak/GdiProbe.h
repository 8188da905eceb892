// The test build of Quillet (QuilletProbe.exe) has a message-only window of class kGdiProbeClass that
// answers the registered message kGdiProbeMessage, wParam kProbeGdiObjects, with the number of live GDI
// objects in its process (GetGuiResources is a stub under Wine, and the handle-table scan only works from
// inside the process), and, wParam kProbePrivateBytes, with its committed private bytes.
#pragma once

#include <windows.h>

inline constexpr char kGdiProbeClass[] = "QuilletGdiProbe";
inline constexpr char kGdiProbeMessage[] = "QuilletGdiObjectCount";
inline constexpr WPARAM kProbeGdiObjects = 0;
inline constexpr WPARAM kProbePrivateBytes = 1;
