// CClipboardPng: puts a captured image on the clipboard as a PNG as well, in the registered format "PNG"
// that browsers, office programs and X programs (through Wine) read. The PNG is rendered only when a
// program asks for it, from a copy of the pixels kept until then, so the capture itself does not wait for
// the encoder. The clipboard's owner window passes the system's requests on to it.
#pragma once

#include <windows.h>

#include "framework/CBitmap.h"

class CClipboardPng {
public:
    // The registered clipboard format "PNG"; 0 when it cannot be registered.
    static UINT Format();
    // A copy of bitmap's pixels for Offer, made before the bitmap goes to the clipboard; empty when it cannot
    // be made (the capture then goes without a PNG).
    static CBitmap CopyPixels(const CBitmap& bitmap);

    // With the clipboard open and just emptied by its owner: announces the PNG, to be rendered from pixels,
    // which are kept until then. Nothing is announced without pixels.
    void Offer(CBitmap pixels);
    // WM_RENDERFORMAT: the PNG is put on the clipboard now. When it cannot be made (no encoder, no memory),
    // the program that asked gets no PNG, and the bitmap stays on the clipboard as it was.
    void OnRenderFormat(UINT nFormat);
    // WM_RENDERALLFORMATS: the owner window hOwner is about to go; the PNG is rendered if it is still owed,
    // so that the last capture can be pasted as PNG after Quillet has gone.
    void OnRenderAllFormats(HWND hOwner);
    // WM_DESTROYCLIPBOARD: the clipboard was emptied; the pixels kept for the PNG are freed.
    void OnDestroyClipboard();

private:
    // Renders the PNG onto the clipboard, which the caller has open or is being asked to render for.
    void Render();

    CBitmap m_bmpPixels;
};
