#include "app/CBmpFileWriter.h"

#include <cstring>
#include <memory>

#include "app/CAtomicFile.h"
#include "app/CBmpLayout.h"

namespace {

struct GlobalFreeDeleter {
    void operator()(void* p) const { ::GlobalFree(p); }
};

// GetDIBits fills the colour table and the rows after the info header at pBlock; its result is the
// number of rows delivered.
int ConvertWithDefaultPalette(HBITMAP hBitmap, const CBmpLayout& layout, BYTE* pBlock) {
    HDC hdc = ::GetDC(nullptr);
    if (hdc == nullptr) {
        return 0;
    }
    HPALETTE hOld = ::SelectPalette(hdc, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
    ::RealizePalette(hdc);
    const int nLines = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(layout.m_nHeight),
                                   pBlock + CBmpLayout::s_nInfoHeaderBytes + layout.m_nColorTableBytes,
                                   reinterpret_cast<BITMAPINFO*>(pBlock), DIB_RGB_COLORS);
    ::SelectPalette(hdc, hOld, TRUE);
    ::RealizePalette(hdc);
    ::ReleaseDC(nullptr, hdc);
    return nLines;
}

} // namespace

int CBmpFileWriter::DisplayBitCount() {
    HDC hdc = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const int nDepth = ::GetDeviceCaps(hdc, PLANES) * ::GetDeviceCaps(hdc, BITSPIXEL);
    ::DeleteDC(hdc);
    return CBmpLayout::BitCountForDepth(nDepth);
}

BOOL CBmpFileWriter::Write(HBITMAP hBitmap, const std::string& strPath, int nBitCount) {
    BITMAP bm{};
    if (::GetObjectA(hBitmap, sizeof bm, &bm) == 0) {
        return FALSE;
    }
    CBmpLayout layout;
    if (!layout.Compute(bm.bmWidth, bm.bmHeight, nBitCount)) {
        return FALSE;
    }
    std::unique_ptr<BYTE, GlobalFreeDeleter> block(
        static_cast<BYTE*>(::GlobalAlloc(GPTR, layout.m_nBlockBytes)));
    if (!block) {
        return FALSE;
    }
    const auto infoHeader = layout.InfoHeader();
    std::memcpy(block.get(), infoHeader.data(), infoHeader.size());
    if (ConvertWithDefaultPalette(hBitmap, layout, block.get()) != layout.m_nHeight) {
        return FALSE;
    }
    CAtomicFile file;
    if (!file.Create(strPath)) {
        return FALSE;
    }
    const auto fileHeader = layout.FileHeader();
    file.Write(fileHeader.data(), static_cast<DWORD>(fileHeader.size()));
    file.Write(block.get(), layout.m_nBlockBytes);
    return file.Commit();
}
