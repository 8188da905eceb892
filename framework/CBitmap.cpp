#include "framework/CBitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/CWinApp.h"

BOOL CBitmap::LoadBitmap(UINT nIDResource, HINSTANCE hInstance) {
    if (hInstance == nullptr) {
        hInstance = AfxGetResourceHandle();
    }
    return Attach(::LoadBitmapA(hInstance, MAKEINTRESOURCEA(nIDResource)));
}

namespace {

struct SysColorMapping {
    COLORREF crFrom;
    int nSysColor;
};

const SysColorMapping kSysColorMap[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

void MapToSysColor(RGBQUAD* pEntry) {
    const COLORREF cr = RGB(pEntry->rgbRed, pEntry->rgbGreen, pEntry->rgbBlue);
    for (const SysColorMapping& mapping : kSysColorMap) {
        if (cr == mapping.crFrom) {
            const COLORREF crSys = ::GetSysColor(mapping.nSysColor);
            *pEntry = RGBQUAD{GetBValue(crSys), GetGValue(crSys), GetRValue(crSys), 0};
            return;
        }
    }
}

} // namespace

BOOL CBitmap::LoadSysColorBitmap(HINSTANCE hInstance, HRSRC hResource) {
    HGLOBAL hGlobal = ::LoadResource(hInstance, hResource);
    const auto* data = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    const uint64_t size = ::SizeofResource(hInstance, hResource);
    BITMAPINFOHEADER header{};
    if (data == nullptr || size < sizeof header) {
        return FALSE;
    }
    std::memcpy(&header, data, sizeof header);
    // Only uncompressed palette pictures have a colour table to map and a size to check the pixels against.
    if (header.biSize < sizeof header || header.biSize > size || header.biPlanes != 1 ||
        header.biBitCount == 0 || header.biBitCount > 8 || header.biCompression != BI_RGB ||
        header.biWidth <= 0 || header.biHeight == 0) {
        return FALSE;
    }
    const uint64_t maxColors = uint64_t{1} << header.biBitCount;
    const uint64_t colors = header.biClrUsed != 0 ? header.biClrUsed : maxColors;
    const uint64_t rows = header.biHeight < 0 ? -int64_t{header.biHeight} : int64_t{header.biHeight};
    const uint64_t stride =
        (uint64_t{static_cast<uint32_t>(header.biWidth)} * header.biBitCount + 31) / 32 * 4;
    const uint64_t tableEnd = header.biSize + colors * sizeof(RGBQUAD);
    if (colors > maxColors || tableEnd > size || stride * rows > size - tableEnd) {
        return FALSE;
    }

    std::vector<BYTE> info(sizeof header + maxColors * sizeof(RGBQUAD));
    header.biSize = sizeof header;
    header.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info.data(), &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof header);
    std::memcpy(table, data + (tableEnd - colors * sizeof(RGBQUAD)), colors * sizeof(RGBQUAD));
    for (uint64_t i = 0; i < colors; ++i) {
        MapToSysColor(&table[i]);
    }

    HDC hScreen = ::GetDC(nullptr);
    CBitmap bitmap;
    if (bitmap.CreateCompatibleBitmap(hScreen, header.biWidth, static_cast<int>(rows))) {
        const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
        if (::SetDIBits(hScreen, bitmap, 0, static_cast<UINT>(rows), data + tableEnd, bmi, DIB_RGB_COLORS) ==
            0) {
            bitmap.DeleteObject();
        }
    }
    ::ReleaseDC(nullptr, hScreen);
    return Attach(bitmap.Detach());
}
