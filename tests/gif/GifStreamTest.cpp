#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "GifFixture.h"
#include "controls/CGifStream.h"

namespace {

const std::vector<Rgb> kTable4 = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// What a frame walk finds. The data is copied into an allocation of exactly its size, so that the
// sanitizer reports any read at or beyond its end.
struct Walk {
    bool bGif = false;
    int nCounted = 0;
    int nHeader = 0;
    int nScreenWidth = 0;
    int nScreenHeight = 0;
    std::vector<GifFrameCut> cuts;
    std::vector<std::vector<uint8_t>> streams;
};

Walk WalkFrames(const std::vector<uint8_t>& data) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[data.size()]);
    std::copy(data.begin(), data.end(), exact.get());
    Walk walk;
    CGifStream gif;
    walk.bGif = gif.Attach(exact.get(), static_cast<uint32_t>(data.size()));
    if (!walk.bGif) {
        return walk;
    }
    walk.nHeader = 13 + gif.GlobalTableSize();
    walk.nScreenWidth = gif.ScreenWidth();
    walk.nScreenHeight = gif.ScreenHeight();
    gif.ResetReadOffset();
    while (gif.SkipFrameBlocks()) {
        ++walk.nCounted;
    }
    gif.ResetReadOffset();
    GifFrameCut cut;
    while (gif.ExtractFrame(&cut)) {
        std::vector<uint8_t> stream(gif.FrameStreamLength(cut));
        gif.CopyFrameStream(cut, stream.data());
        walk.cuts.push_back(cut);
        walk.streams.push_back(stream);
    }
    return walk;
}

struct FrameExpect {
    int nDelayCs;
    int nDisposalMethod;
    bool bHasImage;
    int nLeft, nTop, nWidth, nHeight;
    std::vector<uint8_t> blocks; // the frame's blocks as its stream must carry them
};

struct WalkCase {
    const char* name;
    std::vector<uint8_t> data;
    bool bGif;
    int nCounted;
    std::vector<FrameExpect> frames;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

WalkCase OneImage() {
    GifFixture g;
    g.Header("89a", 4, 2, kTable4);
    const size_t a = g.Mark();
    g.Image(0, 0, 4, 2, 1);
    const size_t b = g.Mark();
    g.Trailer();
    return {"OneImage", g.bytes, true, 1, {{-1, 0, true, 0, 0, 4, 2, g.Slice(a, b)}}};
}

WalkCase Version87a() {
    GifFixture g;
    g.Header("87a", 8, 8, kTable4);
    const size_t a = g.Mark();
    g.Image(1, 2, 3, 4, 2);
    const size_t b = g.Mark();
    g.Image(4, 4, 4, 4, 3);
    const size_t c = g.Mark();
    g.Trailer();
    return {"Version87a",
            g.bytes,
            true,
            2,
            {{-1, 0, true, 1, 2, 3, 4, g.Slice(a, b)}, {-1, 0, true, 4, 4, 4, 4, g.Slice(b, c)}}};
}

WalkCase OtherVersion() {
    GifFixture g;
    g.Header("88a", 4, 2, kTable4).Image(0, 0, 4, 2, 1).Trailer();
    return {"OtherVersion", g.bytes, false, 0, {}};
}

// The application extension before the first frame is no frame's.
WalkCase ControlAndNoControl() {
    GifFixture g;
    g.Header("89a", 6, 6, kTable4).Application();
    const size_t a = g.Mark();
    g.Control(3, 7, 0).Image(1, 1, 2, 2, 1);
    const size_t b = g.Mark();
    g.Image(0, 0, 6, 6, 2);
    const size_t c = g.Mark();
    g.Trailer();
    return {"ControlAndNoControl",
            g.bytes,
            true,
            2,
            {{7, 3, true, 1, 1, 2, 2, g.Slice(a, b)}, {-1, 0, true, 0, 0, 6, 6, g.Slice(b, c)}}};
}

// A comment before the control extension is left out, one between it and the image is copied.
WalkCase CommentBetween() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4).Comment("before");
    const size_t a = g.Mark();
    g.Control(2, 30).Comment("between").Image(0, 0, 4, 4, 1);
    const size_t b = g.Mark();
    g.Control(1, 5).Image(0, 0, 4, 4, 2);
    const size_t c = g.Mark();
    g.Trailer();
    return {"CommentBetween",
            g.bytes,
            true,
            2,
            {{30, 2, true, 0, 0, 4, 4, g.Slice(a, b)}, {5, 1, true, 0, 0, 4, 4, g.Slice(b, c)}}};
}

WalkCase UnknownLabel() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4);
    const size_t a = g.Mark();
    g.Control(2, 10).Image(0, 0, 4, 4, 1);
    const size_t b = g.Mark();
    g.Raw({0x21, 0x02, 0x00}).Control(2, 10).Image(0, 0, 4, 4, 2).Trailer();
    return {"UnknownLabel", g.bytes, true, 1, {{10, 2, true, 0, 0, 4, 4, g.Slice(a, b)}}};
}

// The second image's data chain runs to the end of the data without a terminator.
WalkCase ChainWithoutTerminator() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4);
    const size_t a = g.Mark();
    g.Control(2, 10).Image(0, 0, 4, 4, 1);
    const size_t b = g.Mark();
    g.Control(2, 10).Image(0, 0, 4, 4, 2);
    g.bytes.pop_back(); // the terminator
    return {"ChainWithoutTerminator", g.bytes, true, 1, {{10, 2, true, 0, 0, 4, 4, g.Slice(a, b)}}};
}

// A sub-block count that claims more bytes than there are.
WalkCase ChainCountPastEnd() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4);
    const size_t a = g.Mark();
    g.Image(0, 0, 4, 4, 1);
    const size_t b = g.Mark();
    g.Raw({0x21, 0xFE, 200, 'x', 'y'});
    return {"ChainCountPastEnd", g.bytes, true, 1, {{-1, 0, true, 0, 0, 4, 4, g.Slice(a, b)}}};
}

// A plain text extension counts as a frame; its stream holds no image, so no position or size.
WalkCase PlainTextFrame() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4);
    const size_t a = g.Mark();
    g.Control(0, 20).PlainText("hi");
    const size_t b = g.Mark();
    g.Control(1, 20).Image(0, 0, 4, 4, 1);
    const size_t c = g.Mark();
    g.Trailer();
    return {"PlainTextFrame",
            g.bytes,
            true,
            2,
            {{20, 0, false, 0, 0, 0, 0, g.Slice(a, b)}, {20, 1, true, 0, 0, 4, 4, g.Slice(b, c)}}};
}

WalkCase LocalTableNoGlobal() {
    GifFixture g;
    g.Header("89a", 2, 2, {});
    const size_t a = g.Mark();
    g.Image(0, 0, 2, 2, {0, 1, 1, 0}, kTable4);
    const size_t b = g.Mark();
    g.Control(0, 3).Image(0, 0, 2, 2, {1, 0, 0, 1}, {{1, 2, 3}, {4, 5, 6}});
    const size_t c = g.Mark();
    g.Trailer();
    return {"LocalTableNoGlobal",
            g.bytes,
            true,
            2,
            {{-1, 0, true, 0, 0, 2, 2, g.Slice(a, b)}, {3, 0, true, 0, 0, 2, 2, g.Slice(b, c)}}};
}

WalkCase TrailerOnly() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4).Trailer();
    return {"TrailerOnly", g.bytes, true, 0, {}};
}

WalkCase ControlThenTrailer() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4).Control(2, 10).Trailer();
    return {"ControlThenTrailer", g.bytes, true, 0, {}};
}

WalkCase TruncatedControl() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4).Raw({0x21, 0xF9, 0x04, 0x08, 0x1E});
    return {"TruncatedControl", g.bytes, true, 0, {}};
}

WalkCase TruncatedDescriptor() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4).Raw({0x2C, 0, 0, 0, 0, 4, 0});
    return {"TruncatedDescriptor", g.bytes, true, 0, {}};
}

// The packed field promises a 768-byte table; the data ends inside it.
WalkCase TruncatedTable() {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4);
    g.bytes[10] = 0x87;
    return {"TruncatedTable", g.bytes, true, 0, {}};
}

WalkCase ShortHeader() {
    return {"ShortHeader", {'G', 'I', 'F', '8', '9', 'a', 4, 0}, true, 0, {}};
}

WalkCase Empty() {
    return {"Empty", {}, false, 0, {}};
}

class FrameWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(FrameWalk, CountsAndCutsFrames) {
    const WalkCase& c = GetParam();
    const Walk walk = WalkFrames(c.data);
    EXPECT_EQ(walk.bGif, c.bGif);
    EXPECT_EQ(walk.nCounted, c.nCounted);
    ASSERT_EQ(walk.cuts.size(), c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const FrameExpect& e = c.frames[i];
        const GifFrameCut& cut = walk.cuts[i];
        EXPECT_EQ(cut.nDelayCs, e.nDelayCs);
        EXPECT_EQ(cut.nDisposalMethod, e.nDisposalMethod);
        EXPECT_EQ(cut.bHasImage, e.bHasImage);
        EXPECT_EQ(cut.nLeft, e.nLeft);
        EXPECT_EQ(cut.nTop, e.nTop);
        EXPECT_EQ(cut.nWidth, e.nWidth);
        EXPECT_EQ(cut.nHeight, e.nHeight);
        std::vector<uint8_t> expected(c.data.begin(), c.data.begin() + walk.nHeader);
        expected.insert(expected.end(), e.blocks.begin(), e.blocks.end());
        expected.push_back(0x3B);
        EXPECT_EQ(walk.streams[i], expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FrameWalk,
                         testing::Values(OneImage(), Version87a(), OtherVersion(), ControlAndNoControl(),
                                         CommentBetween(), UnknownLabel(), ChainWithoutTerminator(),
                                         ChainCountPastEnd(), PlainTextFrame(), LocalTableNoGlobal(),
                                         TrailerOnly(), ControlThenTrailer(), TruncatedControl(),
                                         TruncatedDescriptor(), TruncatedTable(), ShortHeader(), Empty()),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

std::vector<uint8_t> ReadAnimation() {
    std::ifstream file(QUILLET_ANIMATION_GIF, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Animation, NineFramesOfTheResource) {
    const std::vector<uint8_t> data = ReadAnimation();
    ASSERT_GT(data.size(), 13u + 768u);
    const Walk walk = WalkFrames(data);
    ASSERT_TRUE(walk.bGif);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 6), "GIF89a");
    EXPECT_EQ(walk.nHeader, 13 + 768);
    EXPECT_EQ(walk.nScreenWidth, 60);
    EXPECT_EQ(walk.nScreenHeight, 30);
    EXPECT_EQ(walk.nCounted, 9);
    ASSERT_EQ(walk.cuts.size(), 9u);
    const std::string netscape = "NETSCAPE2.0";
    EXPECT_NE(std::search(data.begin(), data.end(), netscape.begin(), netscape.end()), data.end());
    for (size_t i = 0; i < walk.cuts.size(); ++i) {
        SCOPED_TRACE(i);
        const GifFrameCut& cut = walk.cuts[i];
        const std::vector<uint8_t>& stream = walk.streams[i];
        EXPECT_EQ(cut.nDelayCs, 30);
        EXPECT_EQ(cut.nDisposalMethod, 2);
        EXPECT_EQ(cut.nLeft, 0);
        EXPECT_EQ(cut.nTop, 0);
        EXPECT_EQ(cut.nWidth, 60);
        EXPECT_EQ(cut.nHeight, 30);
        // Header, screen descriptor and table; the 8-byte control extension with a transparent colour;
        // the image; the trailer. The looping application extension is in none of them.
        ASSERT_EQ(stream.size(), static_cast<size_t>(walk.nHeader + cut.nLength + 1));
        EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + walk.nHeader, data.begin()));
        EXPECT_EQ(stream[walk.nHeader], 0x21);
        EXPECT_EQ(stream[walk.nHeader + 1], 0xF9);
        EXPECT_EQ(stream[walk.nHeader + 3] & 1, 1);
        EXPECT_EQ(stream[walk.nHeader + 8], 0x2C);
        EXPECT_EQ(stream.back(), 0x3B);
        EXPECT_EQ(std::search(stream.begin(), stream.end(), netscape.begin(), netscape.end()), stream.end());
    }
}

// Every prefix of the data is walked: the sanitizer sees any read past its end, the count and the cut agree,
// and a longer prefix never has fewer frames.
TEST(Animation, EveryTruncationStaysInside) {
    GifFixture extra;
    extra.Header("89a", 8, 8, kTable4).Application().Comment("c").Control(3, 4, 0).Comment("d");
    extra.Image(0, 0, 8, 8, std::vector<uint8_t>(64, 1), kTable4)
        .Control(0, 1)
        .PlainText("p")
        .Image(2, 2, 2, 2, 3)
        .Trailer();
    for (const std::vector<uint8_t>& data : {ReadAnimation(), extra.bytes}) {
        int nPrevious = 0;
        for (size_t n = 0; n <= data.size(); ++n) {
            const Walk walk = WalkFrames(std::vector<uint8_t>(data.begin(), data.begin() + n));
            ASSERT_EQ(walk.nCounted, static_cast<int>(walk.cuts.size())) << n;
            ASSERT_GE(walk.nCounted, nPrevious) << n;
            nPrevious = walk.nCounted;
        }
        EXPECT_GT(nPrevious, 1);
    }
}

// Each block kind with its length (the bytes the fixture wrote for it) as the read offset walks over it.
TEST(BlockWalk, KindsAndLengths) {
    GifFixture g;
    g.Header("89a", 4, 4, kTable4);
    std::vector<size_t> marks = {g.Mark()};
    g.Application();
    marks.push_back(g.Mark());
    g.Comment("abc");
    marks.push_back(g.Mark());
    g.Control(2, 1);
    marks.push_back(g.Mark());
    g.PlainText("t");
    marks.push_back(g.Mark());
    g.Image(0, 0, 4, 4, std::vector<uint8_t>(16, 1), kTable4);
    marks.push_back(g.Mark());
    g.Trailer();
    marks.push_back(g.Mark());
    const GifBlockKind kinds[] = {GifBlockApplication, GifBlockComment, GifBlockControl,
                                  GifBlockPlainText,   GifBlockImage,   GifBlockTrailer};
    EXPECT_EQ(marks[1] - marks[0], 14u + 4u + 1u);
    EXPECT_EQ(marks[2] - marks[1], 2u + 4u + 1u);
    EXPECT_EQ(marks[4] - marks[3], 15u + 2u + 1u);

    CGifStream gif;
    ASSERT_TRUE(gif.Attach(g.bytes.data(), static_cast<uint32_t>(g.bytes.size())));
    gif.ResetReadOffset();
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gif.ReadOffset(), static_cast<int64_t>(marks[i]));
        EXPECT_EQ(gif.NextBlockKind(), kinds[i]);
        EXPECT_EQ(gif.NextBlockLength(), static_cast<int64_t>(marks[i + 1] - marks[i]));
        ASSERT_TRUE(gif.SkipBlock());
    }
    EXPECT_EQ(gif.ReadOffset(), static_cast<int64_t>(g.bytes.size()));
    EXPECT_EQ(gif.NextBlockKind(), GifBlockUnrecognised);
    EXPECT_EQ(gif.NextBlockLength(), -1);
    EXPECT_FALSE(gif.SkipBlock());
}

TEST(BlockWalk, UnrecognisedAndIncompleteBlocks) {
    const struct {
        std::vector<uint8_t> block;
        GifBlockKind kind;
        int64_t nLength;
    } cases[] = {
        {{0x00}, GifBlockUnrecognised, -1},
        {{0x21, 0x02, 0x00}, GifBlockUnrecognised, -1},
        {{0x21}, GifBlockUnrecognised, -1},
        {{0x21, 0xFE, 0x03, 'a'}, GifBlockComment, 0},
        {{0x21, 0xF9, 0x04, 0, 0, 0, 0}, GifBlockControl, 0},
        {{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 1, 2, 3}, GifBlockImage, 0},
        {{0x21, 0xFF, 0x0B}, GifBlockApplication, 0},
    };
    for (const auto& c : cases) {
        GifFixture g;
        g.Header("89a", 1, 1, {}).Raw(c.block);
        CGifStream gif;
        ASSERT_TRUE(gif.Attach(g.bytes.data(), static_cast<uint32_t>(g.bytes.size())));
        gif.ResetReadOffset();
        EXPECT_EQ(gif.NextBlockKind(), c.kind);
        EXPECT_EQ(gif.NextBlockLength(), c.nLength);
        EXPECT_FALSE(gif.SkipBlock());
        EXPECT_EQ(gif.ReadOffset(), 13);
    }
}

TEST(BlockWalk, SubBlocksLength) {
    const uint8_t chain[] = {2, 'a', 'b', 1, 'c', 0, 9};
    CGifStream gif;
    gif.Attach(chain, sizeof(chain));
    EXPECT_EQ(gif.SubBlocksLength(0), 3 + 2 + 1);
    EXPECT_EQ(gif.SubBlocksLength(5), 1);
    EXPECT_EQ(gif.SubBlocksLength(6), 0); // count 9 runs past the end
    EXPECT_EQ(gif.SubBlocksLength(7), 0);
    EXPECT_EQ(gif.SubBlocksLength(-1), 0);
}

TEST(BlockWalk, NoDataNoWalk) {
    CGifStream gif;
    EXPECT_FALSE(gif.Attach(nullptr, 100));
    GifFrameCut cut;
    EXPECT_FALSE(gif.ExtractFrame(&cut));
    EXPECT_FALSE(gif.SkipFrameBlocks());
    EXPECT_FALSE(gif.SkipBlock());
    EXPECT_EQ(gif.NextBlockKind(), GifBlockUnrecognised);
}

TEST(Playback, FrameWaits) {
    const struct {
        int nDelayCs;
        uint32_t nWaitMs;
    } cases[] = {{-1, 100}, {0, 100}, {1, 100}, {4, 100}, {5, 50}, {10, 100}, {30, 300}, {65535, 655350}};
    for (const auto& c : cases) {
        EXPECT_EQ(CGifStream::FrameWaitMs(c.nDelayCs), c.nWaitMs) << c.nDelayCs;
    }
}

} // namespace
