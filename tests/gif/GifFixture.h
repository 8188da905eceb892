// GifFixture: writes GIF data block by block for the tests, natively and under Wine. Images carry real LZW
// data (each pixel a literal code, with a clear code before the code width would grow), so any decoder reads
// them; Mark and Slice name the bytes a frame's stream must contain.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

class GifFixture {
public:
    // table: 2 to 256 entries, a power of two; empty for no global colour table.
    GifFixture& Header(const char* szVersion, int cx, int cy, const std::vector<Rgb>& table) {
        Bytes("GIF");
        Bytes(szVersion);
        Word(cx);
        Word(cy);
        Byte(table.empty() ? 0 : 0x80 | TableExponent(table.size()));
        Byte(0);
        Byte(0);
        Table(table);
        return *this;
    }
    GifFixture& Application() {
        Byte(0x21);
        Byte(0xFF);
        Byte(11);
        Bytes("NETSCAPE2.0");
        return Chain({1, 0, 0});
    }
    GifFixture& Comment(const std::string& text) {
        Byte(0x21);
        Byte(0xFE);
        return Chain(std::vector<uint8_t>(text.begin(), text.end()));
    }
    // nTransparent -1: no transparent colour.
    GifFixture& Control(int nDisposal, int nDelayCs, int nTransparent = -1) {
        Byte(0x21);
        Byte(0xF9);
        Byte(4);
        Byte((nDisposal << 2) | (nTransparent >= 0 ? 1 : 0));
        Word(nDelayCs);
        Byte(nTransparent >= 0 ? nTransparent : 0);
        Byte(0);
        return *this;
    }
    GifFixture& PlainText(const std::string& text) {
        Byte(0x21);
        Byte(0x01);
        Byte(12);
        for (int i = 0; i < 12; ++i) {
            Byte(0);
        }
        return Chain(std::vector<uint8_t>(text.begin(), text.end()));
    }
    // pixels: cx * cy colour indexes, row by row.
    GifFixture& Image(int x, int y, int cx, int cy, const std::vector<uint8_t>& pixels,
                      const std::vector<Rgb>& localTable = {}) {
        Byte(0x2C);
        Word(x);
        Word(y);
        Word(cx);
        Word(cy);
        Byte(localTable.empty() ? 0 : 0x80 | TableExponent(localTable.size()));
        Table(localTable);
        Byte(8);
        return Chain(Lzw(pixels));
    }
    GifFixture& Image(int x, int y, int cx, int cy, uint8_t index) {
        return Image(x, y, cx, cy, std::vector<uint8_t>(static_cast<size_t>(cx) * cy, index));
    }
    GifFixture& Trailer() {
        Byte(0x3B);
        return *this;
    }
    GifFixture& Raw(const std::vector<uint8_t>& raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }

    size_t Mark() const { return bytes.size(); }
    std::vector<uint8_t> Slice(size_t begin, size_t end) const {
        return std::vector<uint8_t>(bytes.begin() + begin, bytes.begin() + end);
    }

    std::vector<uint8_t> bytes;

private:
    void Byte(int b) { bytes.push_back(static_cast<uint8_t>(b)); }
    void Word(int w) {
        Byte(w & 0xFF);
        Byte((w >> 8) & 0xFF);
    }
    void Bytes(const char* sz) { bytes.insert(bytes.end(), sz, sz + std::strlen(sz)); }
    void Table(const std::vector<Rgb>& table) {
        for (const Rgb& c : table) {
            Byte(c.r);
            Byte(c.g);
            Byte(c.b);
        }
    }
    static int TableExponent(size_t nEntries) {
        int n = 0;
        while ((size_t{2} << n) < nEntries) {
            ++n;
        }
        return n;
    }
    GifFixture& Chain(const std::vector<uint8_t>& data) {
        for (size_t i = 0; i < data.size(); i += 255) {
            const size_t n = std::min<size_t>(255, data.size() - i);
            Byte(static_cast<int>(n));
            bytes.insert(bytes.end(), data.begin() + i, data.begin() + i + n);
        }
        Byte(0);
        return *this;
    }
    // Code size 8: clear 256, end 257, 9-bit codes. A decoder widens to 10 bits after 255 codes following a
    // clear, so a clear comes before that.
    static std::vector<uint8_t> Lzw(const std::vector<uint8_t>& pixels) {
        std::vector<uint8_t> out;
        uint32_t acc = 0;
        int nBits = 0;
        auto emit = [&](int code) {
            acc |= static_cast<uint32_t>(code) << nBits;
            nBits += 9;
            while (nBits >= 8) {
                out.push_back(static_cast<uint8_t>(acc & 0xFF));
                acc >>= 8;
                nBits -= 8;
            }
        };
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (i % 250 == 0) {
                emit(256);
            }
            emit(pixels[i]);
        }
        emit(257);
        if (nBits > 0) {
            out.push_back(static_cast<uint8_t>(acc & 0xFF));
        }
        return out;
    }
};
