#include "controls/CGifPicture.h"

#include <olectl.h>
#include <process.h>

#include <cstring>

#include "framework/AfxSystemFrame.h"
#include "framework/CBrush.h"
#include "framework/CClientDC.h"
#include "framework/COle32.h"
#include "framework/CPaintDC.h"
#include "framework/CRuntimeDll.h"
#include "framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CGifPicture, CStatic)
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const int kHimetricPerInch = 2540;

} // namespace

CGifPicture::CGifPicture() : m_hStopEvent(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

CGifPicture::~CGifPicture() {
    Clear();
    if (m_hStopEvent != nullptr) {
        ::CloseHandle(m_hStopEvent);
    }
}

BOOL CGifPicture::LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType) {
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, lpszResourceName, lpszResourceType);
    if (hResource == nullptr) {
        return FALSE;
    }
    HGLOBAL hResourceData = ::LoadResource(hInstance, hResource);
    const DWORD dwSize = ::SizeofResource(hInstance, hResource);
    if (hResourceData == nullptr || dwSize == 0) {
        return FALSE;
    }
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, dwSize);
    if (hBlock == nullptr) {
        return FALSE;
    }
    void* pBlock = ::GlobalLock(hBlock);
    const void* pResource = ::LockResource(hResourceData);
    if (pBlock == nullptr || pResource == nullptr) {
        if (pBlock != nullptr) {
            ::GlobalUnlock(hBlock);
        }
        ::GlobalFree(hBlock);
        return FALSE;
    }
    std::memcpy(pBlock, pResource, dwSize);
    ::GlobalUnlock(hBlock);
    const BOOL bResult = LoadFromGlobal(hBlock, dwSize);
    ::GlobalFree(hBlock);
    return bResult;
}

BOOL CGifPicture::LoadFromGlobal(HGLOBAL hGlobal, DWORD dwSize) {
    Clear();
    // A size beyond the block would have the parser and the picture loader read past it.
    if (hGlobal == nullptr || dwSize > ::GlobalSize(hGlobal)) {
        return FALSE;
    }
    const auto* pData = static_cast<const uint8_t*>(::GlobalLock(hGlobal));
    if (pData == nullptr) {
        return FALSE;
    }
    m_bGifData = m_gifStream.Attach(pData, dwSize);
    if (!m_bGifData) {
        m_gifStream.Detach();
        ::GlobalUnlock(hGlobal);
        return KeepIfLoaded(LoadOtherPicture(hGlobal, dwSize));
    }
    m_sizeCanvas = CSize(m_gifStream.ScreenWidth(), m_gifStream.ScreenHeight());

    int nFrames = 0;
    m_gifStream.ResetReadOffset();
    while (m_gifStream.SkipFrameBlocks()) {
        ++nFrames;
    }
    if (nFrames > 1) {
        DecodeFrames();
    }
    m_gifStream.Detach();
    ::GlobalUnlock(hGlobal);
    if (nFrames == 0) {
        return FALSE;
    }
    if (nFrames == 1) {
        return KeepIfLoaded(LoadSinglePicture(hGlobal, dwSize) &&
                            PrepareCanvas(m_sizeCanvas.cx, m_sizeCanvas.cy));
    }
    return KeepIfLoaded(!m_frames.empty() && PrepareCanvas(m_sizeCanvas.cx, m_sizeCanvas.cy));
}

BOOL CGifPicture::KeepIfLoaded(BOOL bLoaded) {
    // A load that fails half-way (a canvas too large to make, say) keeps no pictures that could play later.
    if (!bLoaded) {
        Clear();
    }
    return bLoaded;
}

BOOL CGifPicture::IsAnimation() const {
    return m_bGifData && m_frames.size() > 1;
}

BOOL CGifPicture::LoadOtherPicture(HGLOBAL hGlobal, DWORD dwSize) {
    if (!LoadSinglePicture(hGlobal, dwSize)) {
        return FALSE;
    }
    OLE_XSIZE_HIMETRIC nWidth = 0;
    OLE_YSIZE_HIMETRIC nHeight = 0;
    m_pSinglePicture->get_Width(&nWidth);
    m_pSinglePicture->get_Height(&nHeight);
    {
        CClientDC dc(this);
        m_sizeCanvas = CSize(::MulDiv(nWidth, dc.GetDeviceCaps(LOGPIXELSX), kHimetricPerInch),
                             ::MulDiv(nHeight, dc.GetDeviceCaps(LOGPIXELSY), kHimetricPerInch));
    }
    return PrepareCanvas(m_sizeCanvas.cx, m_sizeCanvas.cy);
}

BOOL CGifPicture::LoadSinglePicture(HGLOBAL hGlobal, DWORD dwSize) {
    m_pSinglePicture = DecodePicture(hGlobal, FALSE, dwSize);
    return m_pSinglePicture != nullptr;
}

IPicture* CGifPicture::DecodePicture(HGLOBAL hGlobal, BOOL bDeleteOnRelease, DWORD dwSize) {
    // The picture loader is loaded with the first picture: a program without it shows none.
    static const auto s_pfnOleLoadPicture = CRuntimeDll::Function<decltype(&::OleLoadPicture)>(
        CRuntimeDll::Load("oleaut32.dll"), "OleLoadPicture");
    const COle32& ole32 = COle32::Get();
    IStream* pStream = nullptr;
    // The loader counts its bytes in a LONG.
    if (s_pfnOleLoadPicture == nullptr || ole32.m_pfnCreateStreamOnHGlobal == nullptr ||
        dwSize > static_cast<DWORD>(MAXLONG) ||
        FAILED(ole32.m_pfnCreateStreamOnHGlobal(hGlobal, bDeleteOnRelease, &pStream))) {
        if (bDeleteOnRelease) {
            ::GlobalFree(hGlobal);
        }
        return nullptr;
    }
    IPicture* pPicture = nullptr;
    if (FAILED(s_pfnOleLoadPicture(pStream, static_cast<LONG>(dwSize), FALSE, IID_IPicture,
                                   reinterpret_cast<void**>(&pPicture)))) {
        pPicture = nullptr;
    }
    pStream->Release();
    return pPicture;
}

HGLOBAL CGifPicture::ExtractFrame(GifFrameCut* pCut, DWORD* pdwStreamLength) {
    if (!m_gifStream.ExtractFrame(pCut)) {
        return nullptr;
    }
    const uint64_t nLength = m_gifStream.FrameStreamLength(*pCut);
    if (nLength > static_cast<uint64_t>(MAXLONG)) {
        return nullptr;
    }
    // The stream the loader reads from must be given movable memory.
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(nLength));
    if (hBlock == nullptr) {
        return nullptr;
    }
    auto* pBytes = static_cast<uint8_t*>(::GlobalLock(hBlock));
    if (pBytes == nullptr) {
        ::GlobalFree(hBlock);
        return nullptr;
    }
    m_gifStream.CopyFrameStream(*pCut, pBytes);
    ::GlobalUnlock(hBlock);
    *pdwStreamLength = static_cast<DWORD>(nLength);
    return hBlock;
}

void CGifPicture::DecodeFrames() {
    m_gifStream.ResetReadOffset();
    GifFrameCut cut;
    DWORD dwLength = 0;
    for (HGLOBAL hBlock; (hBlock = ExtractFrame(&cut, &dwLength)) != nullptr;) {
        // A frame the loader cannot decode is left out; the others still play.
        IPicture* pPicture = DecodePicture(hBlock, TRUE, dwLength);
        if (pPicture != nullptr) {
            m_frames.push_back(GifFrame{pPicture, CSize(cut.nWidth, cut.nHeight), CPoint(cut.nLeft, cut.nTop),
                                        cut.nDelayCs, cut.nDisposalMethod});
        }
    }
}

BOOL CGifPicture::PrepareCanvas(int cx, int cy) {
    CClientDC dc(this);
    if (dc.GetSafeHdc() == nullptr) {
        return FALSE;
    }
    if (!m_canvas.Create(dc, cx, cy)) {
        return FALSE;
    }
    // Only a canvas that could be made gives the control its size: a refused picture leaves it as it was.
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    m_hCanvasDC = m_canvas;
    m_hCanvasBitmap = m_canvas.GetBitmap();
    m_hCanvasOldBitmap = m_canvas.GetPreviousBitmap();
    m_crBackground = ::GetSysColor(COLOR_BTNFACE);
    const RECT rcCanvas = {0, 0, cx, cy};
    ::FillRect(m_hCanvasDC, &rcCanvas, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1)));
    m_bCanvasReady = TRUE;
    return TRUE;
}

void CGifPicture::ReleaseCanvas() {
    m_canvas.Delete();
    m_hCanvasDC = nullptr;
    m_hCanvasBitmap = nullptr;
    m_hCanvasOldBitmap = nullptr;
}

void CGifPicture::SetBackground(COLORREF cr) {
    if (!m_bCanvasReady) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_canvasLock);
    m_crBackground = cr;
    FillBackground(0, 0, m_sizeCanvas.cx, m_sizeCanvas.cy);
}

void CGifPicture::FillBackground(int x, int y, int cx, int cy) {
    CBrush brush;
    if (!brush.CreateSolidBrush(m_crBackground)) {
        return;
    }
    const RECT rc = {x, y, x + cx, y + cy};
    ::FillRect(m_hCanvasDC, &rc, brush);
}

BOOL CGifPicture::RenderPicture(IPicture* pPicture, int x, int y, int cx, int cy) {
    OLE_XSIZE_HIMETRIC nWidth = 0;
    OLE_YSIZE_HIMETRIC nHeight = 0;
    pPicture->get_Width(&nWidth);
    pPicture->get_Height(&nHeight);
    // The whole picture, upright: HIMETRIC runs bottom-up.
    return SUCCEEDED(pPicture->Render(m_hCanvasDC, x, y, cx, cy, 0, nHeight, nWidth, -nHeight, nullptr));
}

BOOL CGifPicture::Play() {
    if (!m_bCanvasReady) {
        return FALSE;
    }
    if (IsAnimation()) {
        // A second thread would draw the same canvas; one plays until StopPlayback.
        if (m_hPlayThread == nullptr) {
            unsigned nThreadId = 0;
            m_hPlayThread = reinterpret_cast<HANDLE>(::_beginthreadex(
                nullptr, 0, &CGifPicture::AnimationThread, this, CREATE_SUSPENDED, &nThreadId));
            if (m_hPlayThread != nullptr) {
                ::ResumeThread(m_hPlayThread);
            }
        }
        return FALSE;
    }
    if (m_pSinglePicture == nullptr) {
        return FALSE;
    }
    BOOL bRendered = FALSE;
    {
        std::lock_guard<std::mutex> lock(m_canvasLock);
        bRendered = RenderPicture(m_pSinglePicture, 0, 0, m_sizeCanvas.cx, m_sizeCanvas.cy);
    }
    if (bRendered) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return bRendered;
}

unsigned __stdcall CGifPicture::AnimationThread(void* pParam) {
    return AfxCallSystemFrame(
        [&] {
            static_cast<CGifPicture*>(pParam)->PlayLoop();
            return 0u;
        },
        [] { return 1u; });
}

void CGifPicture::PlayLoop() {
    if (m_bStopRequested) {
        return;
    }
    for (size_t i = 0;;) {
        // Only decoded frames enter the list, so every frame has its picture.
        if (!ShowFrame(m_frames[i])) {
            return;
        }
        if (++i == m_frames.size()) {
            i = 0;
            std::lock_guard<std::mutex> lock(m_canvasLock);
            FillBackground(0, 0, m_sizeCanvas.cx, m_sizeCanvas.cy);
        }
        if (m_bStopRequested) {
            return;
        }
    }
}

BOOL CGifPicture::ShowFrame(const GifFrame& f) {
    const int x = f.ptFrame.x;
    const int y = f.ptFrame.y;
    const int cx = f.sizeFrame.cx;
    const int cy = f.sizeFrame.cy;
    // The area under a "restore previous" frame, kept until its delay has passed.
    CBitmapDC dcSaved;
    BOOL bRendered = FALSE;
    {
        std::lock_guard<std::mutex> lock(m_canvasLock);
        if (f.nDisposalMethod == 3 && dcSaved.Create(m_hCanvasDC, cx, cy)) {
            dcSaved.BitBlt(0, 0, cx, cy, m_hCanvasDC, x, y, SRCCOPY);
        }
        bRendered = RenderPicture(f.pFramePicture, x, y, cx, cy);
    }
    if (bRendered) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    if (m_bStopRequested) {
        return FALSE;
    }
    ::WaitForSingleObject(m_hStopEvent, CGifStream::FrameWaitMs(f.nDelayCs));
    if (m_bStopRequested) {
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(m_canvasLock);
    if (f.nDisposalMethod == 2) {
        FillBackground(x, y, cx, cy);
    } else if (f.nDisposalMethod == 3 && dcSaved.GetSafeHdc() != nullptr) {
        ::BitBlt(m_hCanvasDC, x, y, cx, cy, dcSaved, 0, 0, SRCCOPY);
    }
    return TRUE;
}

void CGifPicture::StopPlayback() {
    m_bStopRequested = true;
    ::SetEvent(m_hStopEvent);
    if (m_hPlayThread != nullptr) {
        // Waits for the end, however long: Clear would otherwise release the frames and the canvas
        // the thread still draws with. The event ends any frame delay at once.
        ::WaitForSingleObject(m_hPlayThread, INFINITE);
        ::CloseHandle(m_hPlayThread);
        m_hPlayThread = nullptr;
    }
    ::ResetEvent(m_hStopEvent);
    m_bStopRequested = false;
}

void CGifPicture::Clear() {
    StopPlayback();
    if (m_pSinglePicture != nullptr) {
        m_pSinglePicture->Release();
        m_pSinglePicture = nullptr;
    }
    for (GifFrame& f : m_frames) {
        f.pFramePicture->Release();
    }
    m_frames.clear();
    ReleaseCanvas();
    m_gifStream.Detach();
    m_bCanvasReady = FALSE;
    m_bGifData = FALSE;
    m_crBackground = kWhite;
}

void CGifPicture::FitToPicture() {
    if (m_bCanvasReady && m_hWnd != nullptr) {
        SetWindowPos(nullptr, 0, 0, m_sizeCanvas.cx, m_sizeCanvas.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
}

void CGifPicture::OnPaint() {
    CPaintDC dc(this);
    std::lock_guard<std::mutex> lock(m_canvasLock);
    if (m_bCanvasReady) {
        dc.BitBlt(0, 0, m_sizeCanvas.cx, m_sizeCanvas.cy, m_hCanvasDC, 0, 0, SRCCOPY);
    }
}

void CGifPicture::OnDestroy() {
    // The thread must be gone before the window: it asks the window to repaint.
    StopPlayback();
    CStatic::OnDestroy();
}
