// CImageList: an owned common-controls image list of equal-sized images with a mask for transparency.
// Movable, not copyable; the list is destroyed with the object (or by DeleteImageList).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <utility>

class CDC;

class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    CImageList(CImageList&& o) noexcept : m_hImageList(std::exchange(o.m_hImageList, nullptr)) {}
    CImageList& operator=(CImageList&& o) noexcept {
        if (this != &o) {
            DeleteImageList();
            m_hImageList = std::exchange(o.m_hImageList, nullptr);
        }
        return *this;
    }

    // A new list of cx x cy images (ILC_* flags), replacing any list owned before.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    int GetImageCount() const { return m_hImageList ? ::ImageList_GetImageCount(m_hImageList) : 0; }
    // Cuts the bitmap into as many images as its width holds; pixels of crMask become transparent.
    // The index of the first new image, or -1.
    int Add(HBITMAP hBitmap, COLORREF crMask) { return ::ImageList_AddMasked(m_hImageList, hBitmap, crMask); }
    int Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    int Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // A new icon of the image (the caller destroys it), or null.
    HICON ExtractIcon(int nImage) const { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;

    HIMAGELIST m_hImageList = nullptr;
};
