#include "toolkit/frame/png_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "toolkit/frame/event_log.h"

namespace {

void put_be32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

const uint8_t png_signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Colour type 2 (RGB) for 3 channels, 6 (RGBA) for 4.
std::vector<uint8_t> ihdr_data(int width, int height, int channels)
{
    std::vector<uint8_t> data;
    put_be32(data, static_cast<uint32_t>(width));
    put_be32(data, static_cast<uint32_t>(height));
    data.insert(data.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    return data;
}

// A device or FIFO named directly is written in place; anything else (a regular
// file, a symlink, a missing path) is replaced through a temporary file.
bool write_in_place(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode) &&
           !S_ISDIR(info.st_mode);
}

// A new file beside path (O_EXCL, mode 0666 less the umask); -1 on failure.
int create_temp_beside(const std::string& path, std::string& temp)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long seed = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 16);
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        temp = dir + "." + base + "." + std::to_string(seed >> 40);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool write_png_stream(FILE* file, int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    bool ok = std::fwrite(png_signature, 1, sizeof png_signature, file) == sizeof png_signature;
    ok = ok && write_png_chunk(file, "IHDR", ihdr_data(width, height, channels));
    ok = ok && write_png_chunk(file, "IDAT", zlib_stored(png_filtered_rows(width, height, pixels, channels)));
    ok = ok && write_png_chunk(file, "IEND", {});
    return std::fclose(file) == 0 && ok;
}

// The PNG into a temporary file, renamed over path only when every write and
// the close succeeded: a planted symlink is replaced, never followed, and a
// failed write leaves no truncated file behind.
bool replace_with_png(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    std::string temp;
    int fd = create_temp_beside(path, temp);
    if (fd < 0)
        return false;
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok = write_png_stream(file, width, height, channels, pixels) && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

} // namespace

uint32_t png_crc32(const uint8_t* data, size_t size, uint32_t crc)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t adler32(const uint8_t* data, size_t size)
{
    uint32_t s1 = 1;
    uint32_t s2 = 0;
    for (size_t i = 0; i < size; ++i) {
        s1 = (s1 + data[i]) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    return (s2 << 16) | s1;
}

std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& data)
{
    const size_t n = data.size();
    const size_t blocks = n == 0 ? 1 : (n + 65534) / 65535;
    std::vector<uint8_t> out;
    out.reserve(2 + 5 * blocks + n + 4);
    out.push_back(0x78);
    out.push_back(0x01);
    size_t pos = 0;
    do {
        size_t len = n - pos > 65534 ? 65535 : n - pos;
        bool last = pos + len == n;
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(len));
        out.push_back(static_cast<uint8_t>(len >> 8));
        out.push_back(static_cast<uint8_t>(~len));
        out.push_back(static_cast<uint8_t>(~len >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < n);
    put_be32(out, adler32(data.data(), n));
    return out;
}

std::vector<uint8_t> png_filtered_rows(int width, int height, const std::vector<uint8_t>& rgb, int channels)
{
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(height) * (row + 1));
    for (int y = 0; y < height; ++y) {
        data.push_back(0);
        auto start = rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        data.insert(data.end(), start, start + static_cast<std::ptrdiff_t>(row));
    }
    return data;
}

bool write_png_chunk(FILE* file, const char type[4], const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> chunk;
    chunk.reserve(data.size() + 12);
    put_be32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    put_be32(chunk, png_crc32(chunk.data() + 4, chunk.size() - 4));
    return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
}

bool write_png(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    make_parent_dirs(path);
    if (!write_in_place(path))
        return replace_with_png(path, width, height, channels, pixels);
    FILE* file = std::fopen(path.c_str(), "wb");
    return file && write_png_stream(file, width, height, channels, pixels);
}

bool write_png_rgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error)
{
    const bool ok = write_png(path, width, height, 3, rgb);
    if (!ok)
        error = "cannot write screenshot " + path;
    return ok;
}
