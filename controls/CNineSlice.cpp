#include "controls/CNineSlice.h"

bool CNineSlice::Piece::operator==(const Piece& o) const {
    return xDst == o.xDst && yDst == o.yDst && cxDst == o.cxDst && cyDst == o.cyDst && xSrc == o.xSrc &&
           ySrc == o.ySrc && cxSrc == o.cxSrc && cySrc == o.cySrc;
}

CNineSlice::CNineSlice(int nStripWidth, int nStripHeight, int nCount, int nIndex, const Borders& borders,
                       int cx, int cy) {
    const int T = borders.nTop;
    const int B = borders.nBottom;
    const int L = borders.nLeft;
    const int R = borders.nRight;
    if (nCount < 1 || nIndex < 0 || nIndex >= nCount || nStripWidth < 0 || nStripHeight < 0 || T < 0 ||
        B < 0 || L < 0 || R < 0) {
        return;
    }
    const int sw = nStripWidth / nCount;
    const int sh = nStripHeight;
    // Sums in 64 bits: the borders come from the caller and may be anything.
    const long long horizontal = static_cast<long long>(L) + R;
    const long long vertical = static_cast<long long>(T) + B;
    if (horizontal > sw || vertical > sh || horizontal > cx || vertical > cy) {
        return;
    }
    // nIndex < nCount, so x0 + sw <= nStripWidth: no overflow.
    const int x0 = nIndex * sw;
    const int W = cx;
    const int H = cy;
    m_corners = {{
        {0, 0, L, T, x0, 0, L, T},
        {0, H - B, L, B, x0, sh - B, L, B},
        {W - R, 0, R, T, x0 + sw - R, 0, R, T},
        {W - R, H - B, R, B, x0 + sw - R, sh - B, R, B},
    }};
    m_stretched = {{
        {L, T, W - R - L, H - B - T, x0 + L, T, sw - R - L, sh - B - T},
        {L, 0, W - R - L, T, x0 + L, 0, sw - R - L, T},
        {L, H - B, W - R - L, B, x0 + L, sh - B, sw - R - L, B},
        {0, T, L, H - B - T, x0, T, L, sh - B - T},
        {W - R, T, R, H - B - T, x0 + sw - R, T, R, sh - B - T},
    }};
    m_bValid = true;
}
