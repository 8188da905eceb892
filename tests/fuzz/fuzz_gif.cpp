// The GIF block walker on any bytes: it must stay inside them, count and cut the same frames, and cut
// streams made of the header, the frame's blocks and a trailer.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/CGifStream.h"

namespace {

void Check(bool bCondition) {
    if (!bCondition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize > UINT32_MAX) {
        return 0;
    }
    CGifStream gif;
    if (!gif.Attach(pData, static_cast<uint32_t>(nSize))) {
        return 0;
    }
    gif.ResetReadOffset();
    while (gif.SkipBlock()) {
        Check(gif.ReadOffset() <= static_cast<int64_t>(nSize));
    }

    gif.ResetReadOffset();
    int nCounted = 0;
    while (gif.SkipFrameBlocks()) {
        ++nCounted;
    }

    gif.ResetReadOffset();
    const int64_t nHeader = 13 + gif.GlobalTableSize();
    int nCut = 0;
    GifFrameCut cut;
    std::vector<uint8_t> stream;
    while (gif.ExtractFrame(&cut)) {
        ++nCut;
        Check(cut.nStart >= nHeader && cut.nLength > 0 &&
              cut.nStart + cut.nLength <= static_cast<int64_t>(nSize));
        Check(cut.nDisposalMethod >= 0 && cut.nDisposalMethod <= 7);
        stream.assign(gif.FrameStreamLength(cut), 0);
        gif.CopyFrameStream(cut, stream.data());
        Check(std::memcmp(stream.data(), pData, static_cast<size_t>(nHeader)) == 0);
        Check(std::memcmp(stream.data() + nHeader, pData + cut.nStart, static_cast<size_t>(cut.nLength)) ==
              0);
        Check(stream.back() == 0x3B);
    }
    Check(nCut == nCounted);
    return 0;
}
