/*
 * Checks the PNG writer from the inside out: first the checksums, then the zlib stream of
 * uncompressed blocks, then whole files. Results are compared with fixed bytes, with zlib's own
 * functions, or with the pixels that decode_png gives back. The image sizes are chosen around
 * 65535, the most bytes one stored block can hold, because that is where a length or a cut can go
 * wrong. The last test covers new folders and failed writes.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <random>

#include "tests/harness/process.h"
#include "tests/harness/png_decode.h"
#include "tests/harness/temp_dir.h"
#include "toolkit/frame/png_writer.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

uint32_t be32(const std::string& s, size_t at)
{
    // Each char goes through uint8_t first: where char is signed, a byte such as FF would
    // otherwise widen to a negative number and fill the higher bytes with ones.
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
}

std::vector<uint8_t> random_bytes(size_t n, unsigned seed)
{
    // The generator's sequence is fixed by the standard, so a seed gives the same bytes on each
    // run and a failure can be repeated.
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v)
        b = static_cast<uint8_t>(gen());
    return v;
}

std::vector<uint8_t> inflate_all(const std::vector<uint8_t>& stream, size_t expected)
{
    // The 16 spare bytes let a stream that holds slightly too much still inflate, so it shows up
    // as a wrong size in the comparison. They also keep the buffer from being empty.
    std::vector<uint8_t> out(expected + 16);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, stream.data(), stream.size()), Z_OK);
    out.resize(size);
    return out;
}

TEST(Checksums, KnownVectorsAndIndependentImplementation)
{
    std::vector<uint8_t> digits = bytes_of("123456789");
    EXPECT_EQ(png_crc32(digits.data(), digits.size()), 0xCBF43926u);
    std::vector<uint8_t> wiki = bytes_of("Wikipedia");
    EXPECT_EQ(adler32(wiki.data(), wiki.size()), 0x11E60398u);
    std::vector<uint8_t> iend = bytes_of("IEND");
    EXPECT_EQ(png_crc32(iend.data(), iend.size()), 0xAE426082u);
    // The empty input checks the starting values. With 70000 bytes Adler's second sum would reach
    // about 3 x 10^11 if it were reduced only at the end, far past 32 bits.
    for (size_t n : {0u, 1u, 1000u, 70000u}) {
        std::vector<uint8_t> data = random_bytes(n, static_cast<unsigned>(n));
        EXPECT_EQ(png_crc32(data.data(), n), crc32(0, data.data(), static_cast<uInt>(n))) << n;
        // The three-argument function is zlib's, started at 1 as Adler-32 requires; the
        // two-argument one is under test.
        EXPECT_EQ(adler32(data.data(), n), ::adler32(1, data.data(), static_cast<uInt>(n))) << n;
    }
}

TEST(ZlibStored, BlockCuts)
{
    struct Case {
        size_t n;
        std::vector<uint8_t> headers;
    };
    // A header byte of 1 marks the last block and 0 one that has a successor. 131070 is exactly
    // two full blocks and must not get an empty third; one byte more needs it.
    const Case cases[] = {{4, {1}}, {65534, {1}}, {65535, {1}}, {65536, {0, 1}}, {131070, {0, 1}}, {131071, {0, 0, 1}}};
    for (const Case& c : cases) {
        std::vector<uint8_t> data = random_bytes(c.n, 7);
        std::vector<uint8_t> z = zlib_stored(data);
        // Two bytes of zlib header, five per block, the data and a four-byte checksum: 65536 bytes
        // make 2 + 10 + 65536 + 4 = 65552.
        ASSERT_EQ(z.size(), 2 + 5 * c.headers.size() + c.n + 4) << c.n;
        EXPECT_EQ(z[0], 0x78);
        EXPECT_EQ(z[1], 0x01);
        size_t pos = 2;
        size_t left = c.n;
        for (uint8_t expected_header : c.headers) {
            size_t len = left > 65535 ? 65535 : left;
            EXPECT_EQ(z[pos], expected_header) << c.n;
            // The length is stored low byte first and followed by its complement, so 4 is 04 00 FB
            // FF.
            EXPECT_EQ(z[pos + 1] | z[pos + 2] << 8, static_cast<int>(len));
            EXPECT_EQ((z[pos + 3] | z[pos + 4] << 8) ^ 0xFFFF, static_cast<int>(len));
            pos += 5 + len;
            left -= len;
        }
        EXPECT_EQ(inflate_all(z, c.n), data) << c.n;
    }
}

TEST(WritePng, OneRedPixelByteLayout)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(write_png_rgb(dir.file("red.png"), 1, 1, {0xFF, 0x00, 0x00}, error)) << error;
    std::string f = read_file(dir.file("red.png"));
    // Signature, IHDR, IDAT framing, IDAT data and IEND add up to 72 bytes. This puts the IDAT
    // length at 33, its type at 37 and its data at 41.
    ASSERT_EQ(f.size(), 8u + 25u + 12u + 15u + 12u);
    EXPECT_EQ(f.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(be32(f, 8), 13u);
    EXPECT_EQ(f.substr(12, 4), "IHDR");
    // The explicit length is needed because the text contains zero bytes, which would end a plain
    // C string.
    EXPECT_EQ(f.substr(16, 13), std::string("\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 13));
    EXPECT_EQ(be32(f, 33), 15u) << "IDAT length 2 + 5 + 4 + 4";
    EXPECT_EQ(f.substr(37, 4), "IDAT");
    // The checksum covers the row as stored, with its filter byte 0 in front. The sums end at 256
    // and 769, giving 03010100, appended high byte first, unlike the block length.
    const uint8_t filtered[] = {0, 0xFF, 0, 0};
    uint32_t a = adler32(filtered, 4);
    std::string expected_idat("\x78\x01\x01\x04\x00\xFB\xFF\x00\xFF\x00\x00", 11);
    expected_idat += static_cast<char>(a >> 24);
    expected_idat += static_cast<char>(a >> 16);
    expected_idat += static_cast<char>(a >> 8);
    expected_idat += static_cast<char>(a);
    EXPECT_EQ(f.substr(41, 15), expected_idat);
    EXPECT_EQ(f.substr(f.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(decode_png(dir.file("red.png"), w, h, rgb));
    EXPECT_EQ(rgb, (std::vector<uint8_t>{0xFF, 0, 0}));
}

TEST(WritePng, LargeImagesDecodeExactly)
{
    TempDir dir;
    struct Size {
        int w;
        int h;
    };
    // The rows go into the stored blocks straight from the pixels, so the
    // blocks' cuts fall anywhere in a row. 21845 x 1: N = 65536, two blocks;
    // 21845 x 2: the first block ends just before the second row's filter
    // byte; 21844 x 3 (rows of 65533): cuts inside the second and third rows;
    // 300 x 200: several blocks. 428 x 153 (rows of 1285, 3 x 65535 in all)
    // and 685 x 255 (rows of 2056, 8 x 65535): the last block is full, and
    // the IDAT's length, counted before the stream is written, must not
    // count one more block header.
    for (Size s : {Size{21845, 1}, Size{21845, 2}, Size{21844, 3}, Size{300, 200}, Size{428, 153}, Size{685, 255}}) {
        std::vector<uint8_t> rgb = random_bytes(static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 3, 3);
        std::string error;
        std::string path = dir.file("big.png");
        ASSERT_TRUE(write_png_rgb(path, s.w, s.h, rgb, error)) << error;
        const std::string file = read_file(path);
        const size_t raw = static_cast<size_t>(s.h) * (static_cast<size_t>(s.w) * 3 + 1);
        // Rounds up: 300 x 200 has 200 rows of 901 bytes, 180200 in all, so 3 blocks and an IDAT
        // of 180221 bytes.
        const size_t blocks = (raw + 65534) / 65535;
        EXPECT_EQ(be32(file, 33), 2 + 5 * blocks + raw + 4) << s.w << "x" << s.h << ": the IDAT's length";
        EXPECT_EQ(file.size(), 8 + 25 + 12 + (2 + 5 * blocks + raw + 4) + 12);
        int w = 0;
        int h = 0;
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(decode_png(path, w, h, decoded));
        EXPECT_EQ(w, s.w);
        EXPECT_EQ(h, s.h);
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole images.
        EXPECT_TRUE(decoded == rgb);
    }
}

// RGBA rows (a cut inside the second row of 16383 x 4 + 1 = 65533 bytes).
TEST(WritePng, RgbaRowsDecodeExactly)
{
    TempDir dir;
    const std::vector<uint8_t> rgba = random_bytes(16383u * 3u * 4u, 5);
    const std::string path = dir.file("rgba.png");
    // The 4 is the number of channels. The alpha bytes are random too, so they must pass through
    // unchanged and leave the colours alone.
    ASSERT_TRUE(write_png(path, 16383, 3, 4, rgba));
    int w = 0;
    int h = 0;
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(decode_png_rgba(path, w, h, decoded));
    EXPECT_EQ(w, 16383);
    EXPECT_EQ(h, 3);
    EXPECT_TRUE(decoded == rgba);
}

TEST(WritePng, ParentFoldersAndErrors)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(write_png_rgb(dir.file("shots/today/w.png"), 1, 1, {1, 2, 3}, error));
    EXPECT_FALSE(read_file(dir.file("shots/today/w.png")).empty());

    std::ofstream(dir.file("plain")) << "x";
    // A regular file can't serve as a folder, so this fails whatever rights the user running the
    // test has.
    EXPECT_FALSE(write_png_rgb(dir.file("plain/w.png"), 1, 1, {1, 2, 3}, error));
    EXPECT_EQ(error, "cannot write screenshot " + dir.file("plain/w.png"));

    // Cleared so that the old message can't pass for a new one. /dev/full opens normally and
    // refuses the data for lack of space, so the failure has to be noticed while writing.
    error.clear();
    EXPECT_FALSE(write_png_rgb("/dev/full", 100, 100, std::vector<uint8_t>(30000, 9), error));
    EXPECT_EQ(error, "cannot write screenshot /dev/full");
}

} // namespace
