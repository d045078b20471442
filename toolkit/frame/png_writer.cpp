#include "toolkit/frame/png_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>

#include "toolkit/frame/bounded_write.h"
#include "toolkit/frame/event_log.h"
#include "toolkit/frame/stop_signal.h"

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

// A device, FIFO or socket, named directly or through links (/dev/stdout), is
// written in place; anything else (a regular file, a missing path, a link to
// a regular file or to nothing) is replaced through a temporary file: the
// link itself is replaced, never its target.
bool write_in_place(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return false;
    if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0)
        return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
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

// Stored deflate blocks need no compressor: the stream is its bytes in
// blocks of at most 65535, each behind a 5-byte header.
size_t zlib_stored_size(size_t n)
{
    const size_t blocks = n == 0 ? 1 : (n + 65534) / 65535;
    return 2 + 5 * blocks + n + 4;
}

// The bytes of a stream to store, copied out a piece at a time: a plain
// buffer, or a PNG's rows each behind its filter byte 0, so the encoder never
// holds a filtered copy of the picture.
struct PlainBytes {
    const uint8_t* data;
    size_t at = 0;
    void copy(std::vector<uint8_t>& out, size_t n)
    {
        out.insert(out.end(), data + at, data + at + n);
        at += n;
    }
};

struct FilteredRows {
    const uint8_t* pixels;
    size_t row;
    size_t at = 0;
    void copy(std::vector<uint8_t>& out, size_t n)
    {
        while (n > 0) {
            const size_t y = at / (row + 1);
            const size_t x = at % (row + 1);
            if (x == 0) {
                out.push_back(0);
                ++at;
                --n;
                continue;
            }
            const size_t take = std::min(n, row + 1 - x);
            const uint8_t* from = pixels + y * row + (x - 1);
            out.insert(out.end(), from, from + take);
            at += take;
            n -= take;
        }
    }
};

// Appends the zlib stream of n bytes of source to out.
template <typename Source>
void append_zlib_stored(std::vector<uint8_t>& out, Source source, size_t n)
{
    out.push_back(0x78);
    out.push_back(0x01);
    uint32_t adler = 1;
    size_t pos = 0;
    do {
        const size_t len = std::min<size_t>(n - pos, 65535);
        const bool last = pos + len == n;
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(len));
        out.push_back(static_cast<uint8_t>(len >> 8));
        out.push_back(static_cast<uint8_t>(~len));
        out.push_back(static_cast<uint8_t>(~len >> 8));
        const size_t block = out.size();
        source.copy(out, len);
        adler = adler32(out.data() + block, len, adler);
        pos += len;
    } while (pos < n);
    put_be32(out, adler);
}

// The temporary file being written, for a process that ends in the middle.
std::mutex unfinished_mutex;
std::string unfinished;

void set_unfinished(const std::string& temp)
{
    std::lock_guard<std::mutex> lock(unfinished_mutex);
    unfinished = temp;
}

// The whole file, its size known before it is made: signature, IHDR, one
// IDAT written straight from the pixels, IEND. Beside the pixels it is the
// only copy of the picture.
std::vector<uint8_t> png_file(int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
    const size_t raw = static_cast<size_t>(height) * (row + 1);
    const size_t stream = zlib_stored_size(raw);
    std::vector<uint8_t> file;
    file.reserve(sizeof png_signature + (12 + 13) + (12 + stream) + 12);
    file.insert(file.end(), png_signature, png_signature + sizeof png_signature);
    write_png_chunk(file, "IHDR", ihdr_data(width, height, channels));
    const size_t idat = file.size();
    put_be32(file, static_cast<uint32_t>(stream));
    file.insert(file.end(), {'I', 'D', 'A', 'T'});
    append_zlib_stored(file, FilteredRows{pixels.data(), row}, raw);
    put_be32(file, png_crc32(file.data() + idat + 4, file.size() - idat - 4));
    write_png_chunk(file, "IEND", {});
    return file;
}

// Every byte, then the close. A reader that stops reading is waited for only
// until a stop or the window closing (the wake pipe).
bool write_and_close(int fd, const std::vector<uint8_t>& bytes)
{
    int err = 0;
    const bool whole = write_bounded(fd, bytes.data(), bytes.size(), wake_pipe[0], -1, err) == bytes.size();
    return ::close(fd) == 0 && whole;
}

// The PNG into a temporary file, renamed over path only when every write and
// the close succeeded: a planted symlink is replaced, never followed, and a
// failed write leaves no truncated file behind.
bool replace_with_png(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temp;
    const int fd = create_temp_beside(path, temp);
    if (fd < 0)
        return false;
    set_unfinished(temp);
    const bool ok = write_and_close(fd, bytes) && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    set_unfinished("");
    return ok;
}

// The program's own descriptor of the socket that path leads to
// (/proc/self/fd/N of a socket cannot be opened again); -1 when none.
int own_socket(const std::string& path)
{
    struct stat target {};
    if (stat(path.c_str(), &target) != 0 || !S_ISSOCK(target.st_mode))
        return -1;
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat mine {};
        if (fstat(fd, &mine) == 0 && mine.st_dev == target.st_dev && mine.st_ino == target.st_ino)
            return fd;
    }
    return -1;
}

bool send_through_socket(int fd, const std::vector<uint8_t>& bytes)
{
    int err = 0;
    return send_bounded(fd, bytes.data(), bytes.size(), wake_pipe[0], -1, err) == bytes.size();
}

// Opened without blocking: a FIFO with no reader fails at once (ENXIO). Never
// created or truncated: what the open reached is checked, and a regular file
// put at the path since it was looked at is replaced, not written through.
bool write_png_in_place(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        const int socket = why == ENXIO ? own_socket(path) : -1;
        if (socket >= 0)
            return send_through_socket(socket, bytes);
        return why == ENOENT && replace_with_png(path, bytes);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return replace_with_png(path, bytes);
    }
    return write_and_close(fd, bytes);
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

uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler)
{
    uint32_t s1 = adler & 0xFFFF;
    uint32_t s2 = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        s1 = (s1 + data[i]) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    return (s2 << 16) | s1;
}

std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out;
    out.reserve(zlib_stored_size(data.size()));
    append_zlib_stored(out, PlainBytes{data.data()}, data.size());
    return out;
}

void write_png_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    const size_t start = out.size();
    put_be32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_be32(out, png_crc32(out.data() + start + 4, out.size() - start - 4));
}

bool write_png(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    make_parent_dirs(path);
    const std::vector<uint8_t> bytes = png_file(width, height, channels, pixels);
    return write_in_place(path) ? write_png_in_place(path, bytes) : replace_with_png(path, bytes);
}

bool write_png_rgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error)
{
    const bool ok = write_png(path, width, height, 3, rgb);
    if (!ok)
        error = "cannot write screenshot " + path;
    return ok;
}

void remove_unfinished_png()
{
    std::lock_guard<std::mutex> lock(unfinished_mutex);
    if (!unfinished.empty())
        unlink(unfinished.c_str());
    unfinished.clear();
}
