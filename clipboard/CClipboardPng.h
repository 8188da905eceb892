// CClipboardPng: puts a captured image on the clipboard as a PNG as well, in the registered format "PNG"
// that browsers, office programs and X programs (through Wine) read. The PNG is rendered only when a
// program asks for it, from a copy of the pixels kept until then, so the capture itself does not wait for
// the encoder. CClipboardImage offers it and passes the clipboard's requests on to it.
#pragma once

#include <windows.h>

#include "framework/CBitmap.h"

class CClipboardPng {
public:
    // The registered clipboard format "PNG"; 0 when it cannot be registered.
    static UINT Format();
    // Announces the PNG on the clipboard, which the caller holds open and has just given the bitmap, in the
    // same opening, so that clipboard histories see one entry. bmpPixels, a copy of the bitmap's pixels
    // made while the bitmap was still the caller's (CopyPixels), is kept to render the PNG from. Nothing is
    // announced without that copy.
    void Offer(CBitmap bmpPixels);
    // WM_RENDERFORMAT: the PNG is put on the clipboard now. When it cannot be made (no encoder, no memory),
    // the program that asked gets no PNG, and the bitmap stays on the clipboard as it was.
    void OnRenderFormat(UINT nFormat);
    // WM_RENDERALLFORMATS: the owner window hOwner is about to go; the PNG is rendered if it is still owed,
    // so that the last capture can be pasted as PNG after Quillet has gone.
    void OnRenderAllFormats(HWND hOwner);
    // WM_DESTROYCLIPBOARD: the clipboard was emptied; the pixels kept for the PNG are freed.
    void OnDestroyClipboard();

    // A copy of a bitmap's pixels, as Offer keeps them; empty when it cannot be made.
    static CBitmap CopyPixels(HBITMAP hBitmap);

private:
    // Renders the PNG onto the clipboard, which the caller has open or is being asked to render for.
    void Render();

    CBitmap m_bmpPixels;
};
