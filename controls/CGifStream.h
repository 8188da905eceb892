// CGifStream: walks the blocks of GIF data held in memory and cuts each frame out as a standalone
// one-image GIF (header, screen descriptor, global colour table, the frame's blocks, trailer).
// Whatever the bytes say, nothing is read outside the byte range it was given. No Win32 here.
#pragma once

#include <cstdint>

// The block at the read offset, told apart by its first byte (and, for 0x21, its label).
enum GifBlockKind {
    GifBlockUnrecognised = 0,
    GifBlockApplication = 1,
    GifBlockComment = 2,
    GifBlockControl = 3,
    GifBlockPlainText = 4,
    GifBlockImage = 5,
    GifBlockTrailer = 6,
};

// One frame found by ExtractFrame: where its blocks lie and what they say about it.
struct GifFrameCut {
    int64_t nStart = 0;      // first byte of its control extension, or of its image when it has none
    int64_t nLength = 0;     // bytes from nStart through the last byte of its image (or plain text) block
    int nDelayCs = -1;       // hundredths of a second; -1 without a control extension
    int nDisposalMethod = 0; // 0 to 7; 0 without a control extension
    bool bHasImage = false;  // false for a plain text frame, whose position and size stay 0
    int nLeft = 0;
    int nTop = 0;
    int nWidth = 0;
    int nHeight = 0;
};

class CGifStream {
public:
    // Starts parsing nSize bytes at pData and returns whether they are GIF ("GIF87a" or "GIF89a").
    // For GIF it reads the logical screen size and the size of the global colour table.
    bool Attach(const uint8_t* pData, uint32_t nSize);
    // Forgets the data: no parse state is kept after a load.
    void Detach();

    int ScreenWidth() const { return m_nScreenWidth; }
    int ScreenHeight() const { return m_nScreenHeight; }
    int GlobalTableSize() const { return m_nGlobalTableSize; }
    int64_t ReadOffset() const { return m_nReadOffset; }

    // Puts the read offset on the first block, after the global colour table.
    void ResetReadOffset();
    GifBlockKind NextBlockKind() const;
    // Length of the block at the read offset: -1 when unrecognised, 0 when it does not end inside the data.
    int64_t NextBlockLength() const;
    // Length of the sub-block chain at nOffset, terminator included; 0 when it does not end inside the data.
    int64_t SubBlocksLength(int64_t nOffset) const;
    bool SkipBlock();
    // Skips the blocks of one frame (used for counting).
    bool SkipFrameBlocks();
    // Finds the next frame and leaves the read offset after it.
    bool ExtractFrame(GifFrameCut* pCut);

    // Bytes of the standalone stream of a frame that ExtractFrame found.
    uint64_t FrameStreamLength(const GifFrameCut& cut) const;
    // Writes that stream to pDest, which holds FrameStreamLength(cut) bytes.
    void CopyFrameStream(const GifFrameCut& cut, uint8_t* pDest) const;

    // How long playback shows a frame of nDelayCs hundredths of a second. Delays below 5 and frames without
    // a control extension (-1) get 100 ms, so that such a frame cannot hold the animation for ever.
    static uint32_t FrameWaitMs(int nDelayCs);

private:
    bool IsInside(int64_t nOffset, int64_t nLength) const;
    uint8_t ByteAt(int64_t nOffset) const { return m_pParseData[nOffset]; }
    int WordAt(int64_t nOffset) const { return ByteAt(nOffset) | (ByteAt(nOffset + 1) << 8); }
    // Length of a block made of nFixed bytes and the sub-block chain after them; 0 when incomplete.
    int64_t ChainedBlockLength(int64_t nFixed) const;
    int64_t HeaderLength() const { return 13 + m_nGlobalTableSize; }

    const uint8_t* m_pParseData = nullptr;
    uint32_t m_nParseSize = 0;
    int64_t m_nReadOffset = 0;
    int m_nGlobalTableSize = 0;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
};
