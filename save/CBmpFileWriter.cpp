#include "save/CBmpFileWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "save/CAtomicFile.h"
#include "framework/CClientDC.h"
#include "framework/CDefaultPaletteDC.h"
#include "save/CBmpLayout.h"

namespace {

// Rows are converted and written a band at a time: a block for the whole image would cost a fresh
// allocation the size of the file (tens of megabytes for a large window) on every save.
constexpr uint32_t kBandBytes = 256 * 1024;

// Converts the rows band by band, bottom row first, into pBlock after its info header and colour table,
// and writes them; the headers go first, as the first conversion leaves them.
BOOL ConvertAndWriteRows(HDC hdc, HBITMAP hBitmap, const CBmpLayout& layout, BYTE* pBlock, uint32_t nBandRows,
                         CAtomicFile& file) {
    const uint32_t nHeaderBytes = CBmpLayout::kInfoHeaderBytes + layout.m_nColorTableBytes;
    const uint32_t nHeight = static_cast<uint32_t>(layout.m_nHeight);
    for (uint32_t nRow = 0; nRow < nHeight; nRow += nBandRows) {
        const uint32_t nRows = std::min(nBandRows, nHeight - nRow);
        const int nLines = ::GetDIBits(hdc, hBitmap, nRow, nRows, pBlock + nHeaderBytes,
                                       reinterpret_cast<BITMAPINFO*>(pBlock), DIB_RGB_COLORS);
        if (nLines != static_cast<int>(nRows)) {
            return FALSE;
        }
        if (nRow == 0) {
            const auto fileHeader = layout.FileHeader();
            file.Write(fileHeader.data(), static_cast<DWORD>(fileHeader.size()));
            file.Write(pBlock, nHeaderBytes);
        }
        if (!file.Write(pBlock + nHeaderBytes, nRows * layout.m_nStride)) {
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace

int CBmpFileWriter::DisplayBitCount() {
    CClientDC dcScreen(nullptr);
    if (dcScreen.GetSafeHdc() == nullptr) {
        return 0;
    }
    const int nDepth = dcScreen.GetDeviceCaps(PLANES) * dcScreen.GetDeviceCaps(BITSPIXEL);
    // Without an answer the depth is unknown, not 1 bit.
    return nDepth > 0 ? CBmpLayout::BitCountForDepth(nDepth) : 0;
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
    // The band is at most one file's worth of rows, so this sum stays below the file size.
    const uint32_t nBandRows = std::min(std::max(kBandBytes / layout.m_nStride, uint32_t{1}),
                                        static_cast<uint32_t>(layout.m_nHeight));
    const uint32_t nBlockBytes =
        CBmpLayout::kInfoHeaderBytes + layout.m_nColorTableBytes + nBandRows * layout.m_nStride;
    const std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[nBlockBytes]());
    if (!block) {
        return FALSE;
    }
    const auto infoHeader = layout.InfoHeader();
    std::memcpy(block.get(), infoHeader.data(), infoHeader.size());

    CAtomicFile file;
    if (!file.Create(strPath)) {
        return FALSE;
    }
    CDefaultPaletteDC dc;
    if (dc.GetSafeHdc() == nullptr) {
        return FALSE;
    }
    return ConvertAndWriteRows(dc, hBitmap, layout, block.get(), nBandRows, file) && file.Commit();
}
