#include "controls/CGifStream.h"

#include <algorithm>
#include <cstring>

namespace {

const int kScreenDescriptorEnd = 13;
const int kControlLength = 8;
const int kApplicationFixed = 14;
const int kCommentFixed = 2;
const int kPlainTextFixed = 15;
const int kImageDescriptorLength = 10;
const uint8_t kTrailer = 0x3B;

// Size in bytes of a colour table whose packed field holds the exponent in bits 0-2.
int ColourTableSize(uint8_t packed) {
    return 3 << ((packed & 7) + 1);
}

} // namespace

bool CGifStream::Attach(const uint8_t* pData, uint32_t nSize) {
    *this = CGifStream();
    if (pData == nullptr) {
        return false;
    }
    m_pParseData = pData;
    m_nParseSize = nSize;
    const bool bGif = nSize >= 6 && std::memcmp(pData, "GIF", 3) == 0 &&
                      (std::memcmp(pData + 3, "87a", 3) == 0 || std::memcmp(pData + 3, "89a", 3) == 0);
    // Shorter data keeps a zero screen and no table: its first block lies past the end, so it has no frame.
    if (bGif && nSize >= kScreenDescriptorEnd) {
        m_nScreenWidth = WordAt(6);
        m_nScreenHeight = WordAt(8);
        if (ByteAt(10) & 0x80) {
            m_nGlobalTableSize = ColourTableSize(ByteAt(10));
        }
    }
    return bGif;
}

void CGifStream::Detach() {
    *this = CGifStream();
}

void CGifStream::ResetReadOffset() {
    m_nReadOffset = HeaderLength();
}

bool CGifStream::IsInside(int64_t nOffset, int64_t nLength) const {
    return nOffset >= 0 && nLength >= 0 && nOffset <= m_nParseSize && nLength <= m_nParseSize - nOffset;
}

GifBlockKind CGifStream::NextBlockKind() const {
    if (m_pParseData == nullptr || !IsInside(m_nReadOffset, 1)) {
        return GifBlockUnrecognised;
    }
    switch (ByteAt(m_nReadOffset)) {
    case 0x2C:
        return GifBlockImage;
    case kTrailer:
        return GifBlockTrailer;
    case 0x21:
        break;
    default:
        return GifBlockUnrecognised;
    }
    if (!IsInside(m_nReadOffset, 2)) {
        return GifBlockUnrecognised;
    }
    switch (ByteAt(m_nReadOffset + 1)) {
    case 0xFF:
        return GifBlockApplication;
    case 0xFE:
        return GifBlockComment;
    case 0xF9:
        return GifBlockControl;
    case 0x01:
        return GifBlockPlainText;
    default:
        return GifBlockUnrecognised;
    }
}

int64_t CGifStream::NextBlockLength() const {
    switch (NextBlockKind()) {
    case GifBlockApplication:
        return ChainedBlockLength(kApplicationFixed);
    case GifBlockComment:
        return ChainedBlockLength(kCommentFixed);
    case GifBlockControl:
        return IsInside(m_nReadOffset, kControlLength) ? kControlLength : 0;
    case GifBlockPlainText:
        return ChainedBlockLength(kPlainTextFixed);
    case GifBlockImage: {
        if (!IsInside(m_nReadOffset, kImageDescriptorLength)) {
            return 0;
        }
        const uint8_t packed = ByteAt(m_nReadOffset + 9);
        const int nLocalTable = (packed & 0x80) ? ColourTableSize(packed) : 0;
        // Descriptor, local table, then the LZW code size byte before the data chain.
        return ChainedBlockLength(kImageDescriptorLength + nLocalTable + 1);
    }
    case GifBlockTrailer:
        return 1;
    case GifBlockUnrecognised:
        break;
    }
    return -1;
}

int64_t CGifStream::ChainedBlockLength(int64_t nFixed) const {
    const int64_t nChain = SubBlocksLength(m_nReadOffset + nFixed);
    return nChain > 0 ? nFixed + nChain : 0;
}

int64_t CGifStream::SubBlocksLength(int64_t nOffset) const {
    int64_t nLength = 0;
    for (int64_t nPos = nOffset;;) {
        if (m_pParseData == nullptr || !IsInside(nPos, 1)) {
            return 0;
        }
        const int nCount = ByteAt(nPos);
        nLength += nCount + 1;
        nPos += nCount + 1;
        if (nCount == 0) {
            return nLength;
        }
    }
}

bool CGifStream::SkipBlock() {
    if (m_pParseData == nullptr) {
        return false;
    }
    const int64_t nLength = NextBlockLength();
    if (nLength <= 0 || !IsInside(m_nReadOffset, nLength)) {
        return false;
    }
    m_nReadOffset += nLength;
    return true;
}

bool CGifStream::SkipFrameBlocks() {
    GifBlockKind kind = NextBlockKind();
    while (kind == GifBlockApplication || kind == GifBlockComment) {
        if (!SkipBlock()) {
            return false;
        }
        kind = NextBlockKind();
    }
    if (kind == GifBlockUnrecognised || kind == GifBlockTrailer || NextBlockLength() <= 0) {
        return false;
    }
    if (kind == GifBlockControl) {
        if (!SkipBlock()) {
            return false;
        }
        for (kind = NextBlockKind(); kind != GifBlockImage && kind != GifBlockPlainText;
             kind = NextBlockKind()) {
            if (kind == GifBlockUnrecognised || kind == GifBlockTrailer || !SkipBlock()) {
                return false;
            }
        }
    }
    return SkipBlock();
}

bool CGifStream::ExtractFrame(GifFrameCut* pCut) {
    if (m_pParseData == nullptr) {
        return false;
    }
    GifBlockKind kind = NextBlockKind();
    while (kind == GifBlockApplication || kind == GifBlockComment) {
        if (!SkipBlock()) {
            return false;
        }
        kind = NextBlockKind();
    }
    if (kind == GifBlockUnrecognised || kind == GifBlockTrailer) {
        return false;
    }
    GifFrameCut cut;
    cut.nStart = m_nReadOffset;
    if (kind == GifBlockControl) {
        if (!SkipBlock()) {
            return false;
        }
        cut.nDelayCs = WordAt(cut.nStart + 4);
        cut.nDisposalMethod = (ByteAt(cut.nStart + 3) >> 2) & 7;
        for (kind = NextBlockKind(); kind != GifBlockImage && kind != GifBlockPlainText;
             kind = NextBlockKind()) {
            if (kind == GifBlockUnrecognised || kind == GifBlockTrailer || !SkipBlock()) {
                return false;
            }
        }
    }
    if (kind == GifBlockImage) {
        // Only a complete block has its descriptor inside the data.
        if (NextBlockLength() <= 0) {
            return false;
        }
        cut.bHasImage = true;
        cut.nLeft = WordAt(m_nReadOffset + 1);
        cut.nTop = WordAt(m_nReadOffset + 3);
        cut.nWidth = WordAt(m_nReadOffset + 5);
        cut.nHeight = WordAt(m_nReadOffset + 7);
    }
    if (!SkipBlock()) {
        return false;
    }
    cut.nLength = m_nReadOffset - cut.nStart;
    *pCut = cut;
    return true;
}

uint64_t CGifStream::FrameStreamLength(const GifFrameCut& cut) const {
    return static_cast<uint64_t>(HeaderLength()) + static_cast<uint64_t>(cut.nLength) + 1;
}

void CGifStream::CopyFrameStream(const GifFrameCut& cut, uint8_t* pDest) const {
    // A frame lies after the header, so both ranges are inside the data.
    const int64_t nHeader = HeaderLength();
    std::memcpy(pDest, m_pParseData, static_cast<size_t>(nHeader));
    std::memcpy(pDest + nHeader, m_pParseData + cut.nStart, static_cast<size_t>(cut.nLength));
    pDest[nHeader + cut.nLength] = kTrailer;
}

uint32_t CGifStream::FrameWaitMs(int nDelayCs) {
    if (nDelayCs < 5) {
        return 100;
    }
    // Control extensions hold 16 bits; anything larger is not a delay they can state.
    return static_cast<uint32_t>(std::min(nDelayCs, 0xFFFF)) * 10;
}
