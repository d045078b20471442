#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Decodes a PNG file with libpng (an independent decoder) into RGB bytes.
bool decode_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb);

// The same into RGBA bytes (alpha 255 for an image without an alpha channel).
bool decode_png_rgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
