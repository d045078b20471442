/*
 * Reads a PNG through libpng's simplified interface; both public functions share one routine and
 * differ only in the pixel format they ask for.
 */
#include "tests/harness/png_decode.h"

#include <png.h>

#include <cstring>

namespace {

bool decode_as(const std::string& path, png_uint_32 format, int& width, int& height, std::vector<uint8_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses an image whose version is not set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = format;
    // The size macro depends on the format, so that is set first: 2x2 pixels take 12 bytes as RGB,
    // 16 as RGBA.
    pixels.resize(PNG_IMAGE_SIZE(image));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

} // namespace

bool decode_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb)
{
    return decode_as(path, PNG_FORMAT_RGB, width, height, rgb);
}

bool decode_png_rgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
    return decode_as(path, PNG_FORMAT_RGBA, width, height, rgba);
}
