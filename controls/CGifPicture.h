// CGifPicture: a static control that shows a picture held in memory or in a resource and plays it when it
// is an animated GIF. Each frame is cut out as a one-image GIF and decoded by the OLE picture loader; a
// thread of the control's own draws the frames onto an off-screen canvas that the paint handler copies.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "controls/CGifStream.h"
#include "framework/CBitmapDC.h"
#include "framework/CPoint.h"
#include "framework/CSize.h"
#include "framework/CStatic.h"

// One decoded frame of an animation.
struct GifFrame {
    IPicture* pFramePicture; // owned by the control, released by Clear
    CSize sizeFrame;
    CPoint ptFrame;      // relative to the logical screen
    int nDelayCs;        // hundredths of a second; -1 without a control extension
    int nDisposalMethod; // 0 to 7; 0 without a control extension
};

class CGifPicture : public CStatic {
    DECLARE_MESSAGE_MAP()
public:
    CGifPicture();
    ~CGifPicture() override;

    // Loads resource lpszResourceName of type lpszResourceType from the application's resource module.
    BOOL LoadFromResource(LPCTSTR lpszResourceName, LPCTSTR lpszResourceType);
    // Loads any picture from dwSize bytes of a movable block, which stays the caller's.
    BOOL LoadFromGlobal(HGLOBAL hGlobal, DWORD dwSize);
    BOOL IsAnimation() const;
    // Fills the canvas with cr; before a load it does nothing. The window shows it at its next paint.
    void SetBackground(COLORREF cr);
    // Renders a single picture (TRUE when it was drawn) or starts the playback thread of an animation.
    BOOL Play();
    // Stops the playback thread and returns once it has ended.
    void StopPlayback();
    // Stops playback and releases the pictures, the frames and the canvas.
    void Clear();
    // Gives the control its picture's size again where a layout (a new DPI) has moved and sized it: the
    // picture keeps its pixels, the control its new top-left corner. Nothing happens before a load.
    void FitToPicture();

    void OnPaint();
    void OnDestroy();

private:
    friend struct GifPictureProbe; // tests read the canvas and the frame list

    BOOL PrepareCanvas(int cx, int cy);
    // bLoaded as it is; a failed load is cleared.
    BOOL KeepIfLoaded(BOOL bLoaded);
    void ReleaseCanvas();
    // The next frame's standalone stream in a new fixed block, or null when the walk ends.
    HGLOBAL ExtractFrame(GifFrameCut* pCut, DWORD* pdwStreamLength);
    void DecodeFrames();
    // Loads data that is not GIF, or a GIF of one frame, as one picture.
    BOOL LoadSinglePicture(HGLOBAL hGlobal, DWORD dwSize);
    // Data that is not GIF: one picture whose size comes from its HIMETRIC size at the control's resolution.
    BOOL LoadOtherPicture(HGLOBAL hGlobal, DWORD dwSize);
    // With bDeleteOnRelease the block is the loader's (or freed here when no stream can be made).
    static IPicture* DecodePicture(HGLOBAL hGlobal, BOOL bDeleteOnRelease, DWORD dwSize);

    // Canvas drawing; the caller holds m_canvasLock.
    BOOL RenderPicture(IPicture* pPicture, int x, int y, int cx, int cy);
    void FillBackground(int x, int y, int cx, int cy);

    static unsigned __stdcall AnimationThread(void* pParam);
    void PlayLoop();
    // Draws frame f, waits its delay and disposes of it; FALSE when a stop was requested.
    BOOL ShowFrame(const GifFrame& f);

    CSize m_sizeCanvas;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CGifStream m_gifStream; // the data, its size, the read offset and the global table size while loading
    BOOL m_bGifData = FALSE;
    std::atomic<bool> m_bStopRequested{false};
    BOOL m_bCanvasReady = FALSE;
    // The canvas: m_canvas owns it and releases it; the three handles name its parts for the drawing code.
    CBitmapDC m_canvas;
    HDC m_hCanvasDC = nullptr;
    HBITMAP m_hCanvasBitmap = nullptr;
    HGDIOBJ m_hCanvasOldBitmap = nullptr;
    HANDLE m_hPlayThread = nullptr;
    HANDLE m_hStopEvent = nullptr;
    IPicture* m_pSinglePicture = nullptr;
    std::vector<GifFrame> m_frames;
    // Serialises the playback thread's drawing and the paint copy, so that no half-drawn frame shows.
    std::mutex m_canvasLock;
};
