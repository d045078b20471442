#pragma once

#include <cstdint>
#include <string>
#include <vector>

// CRC-32 as PNG defines it (reflected 0xEDB88320, all-ones start, complemented).
uint32_t png_crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// Adler-32 of the bytes (s2 << 16 | s1), going on from adler (1 to start).
uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

// A zlib stream of stored deflate blocks of at most 65535 bytes.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& data);

// Appends length, type, data and the CRC of type and data to out.
void write_png_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data);

// An 8-bit PNG of W x H pixels of 3 (RGB) or 4 (RGBA) bytes each. A regular
// file or symlink at path is replaced only once the whole file is written; a
// device or FIFO is written in place, opened without blocking. Writes that
// cannot go on are waited for until the wake pipe is readable.
bool write_png(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels);

// An 8-bit RGB PNG of rgb (W x H x 3 bytes); on false the error text is filled in.
bool write_png_rgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);

// Removes the temporary file of a PNG still being written, if any: for a
// process about to end while the writer cannot finish.
void remove_unfinished_png();
