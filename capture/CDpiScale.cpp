#include "capture/CDpiScale.h"

#include <limits>

namespace {

constexpr uint32_t kDefaultDpi = 96;

// v * nNum / nDen rounded to the nearest integer, halves away from zero; false when it does not fit.
bool Scale(int32_t v, uint32_t nNum, uint32_t nDen, int32_t& result) {
    const int64_t product = static_cast<int64_t>(v) * static_cast<int64_t>(nNum);
    const int64_t half = static_cast<int64_t>(nDen / 2);
    const int64_t den = static_cast<int64_t>(nDen);
    const int64_t q = product >= 0 ? (product + half) / den : -((-product + half) / den);
    if (q < std::numeric_limits<int32_t>::min() || q > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    result = static_cast<int32_t>(q);
    return true;
}

} // namespace

uint32_t CDpiScale::DrawingDpi(const Report& report) {
    switch (report.awareness) {
    case Awareness::Unaware:
        return kDefaultDpi;
    case Awareness::System:
        // The window's own figure when the system gives one: a program can run at another system scale
        // than ours when the user changed it without signing out.
        return report.nWindowDpi != 0 ? report.nWindowDpi : report.nSystemDpi;
    case Awareness::GdiScaled:
    case Awareness::PerMonitor:
        return report.nMonitorDpi;
    case Awareness::Unknown:
        break;
    }
    return 0;
}

CPictureRect::Rect CDpiScale::ToWindow(const CPictureRect::Rect& rc, const Report& report) {
    const uint32_t nDrawing = DrawingDpi(report);
    if (nDrawing == 0 || report.nMonitorDpi == 0 || nDrawing == report.nMonitorDpi) {
        return rc;
    }
    CPictureRect::Rect scaled{};
    if (!Scale(rc.left, nDrawing, report.nMonitorDpi, scaled.left) ||
        !Scale(rc.top, nDrawing, report.nMonitorDpi, scaled.top) ||
        !Scale(rc.right, nDrawing, report.nMonitorDpi, scaled.right) ||
        !Scale(rc.bottom, nDrawing, report.nMonitorDpi, scaled.bottom)) {
        return rc;
    }
    // A sliver of the screen is still at least one of the window's pixels.
    if (scaled.right <= scaled.left && rc.right > rc.left) {
        scaled.right = scaled.left + 1;
    }
    if (scaled.bottom <= scaled.top && rc.bottom > rc.top) {
        scaled.bottom = scaled.top + 1;
    }
    return scaled;
}
