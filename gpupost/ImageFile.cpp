/*
 * Decodes image files into tightly packed 8-bit pixels through stb_image, can change their channel
 * count, and encodes pixels to a format picked by the name's ending. The public methods wrap
 * helpers that return a status code: a failed read comes back as null, while a failed write shows
 * only on stderr or in the log. Returned pixels belong to the caller until they go to
 * ImageFile::free, whether stb or expandChannels allocated them. Encoders fill a memory buffer
 * first, and the target file is touched only after that.
 */
#include "ImageFile.h"

#include "GpuLog.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <QFile>
#include <QSaveFile>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace VYOAICL {

namespace {

constexpr int kReadError = -50;
constexpr int kUnknownExtension = -10;
// A compressed file larger than this is not a picture this library handles.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

// read_image_file: the whole file into memory, its header checked, then
// decoded from those very bytes.
int readImageFile(const char *name, uchar **pixels, int &width, int &height, int &channels)
{
    *pixels = nullptr;
    // Cleared first, so that a failed read leaves zero sizes; the real ones are stored only after
    // decoding succeeded.
    width = height = channels = 0;
    QFile file(QFile::decodeName(name));
    QByteArray bytes;
    // A file that is too large or cannot be opened leaves bytes empty and ends in the common error
    // below. The limit also keeps the length within the int that stb takes.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes)
        bytes = file.readAll();
    int w = 0, h = 0, n = 0;
    const auto *data = reinterpret_cast<const stbi_uc *>(bytes.constData());
    // stbi_info reads only the header, so the pixel limit applies before memory for the picture is
    // taken. The product is formed in long long because 65536 x 65536 would not fit an int.
    if (!bytes.isEmpty() && stbi_info_from_memory(data, bytes.size(), &w, &h, &n) && w > 0 && h > 0
        && (long long)w * h <= kMaxImagePixels) {
        *pixels = stbi_load_from_memory(data, bytes.size(), &w, &h, &n, 0);
    }
    if (!*pixels) {
        std::fprintf(stderr, "File(%s) read error!\n", name);
        return kReadError;
    }
    width = w;
    height = h;
    channels = n;
    return 0;
}

// Fills a new buffer and leaves the input to the caller. It fits only from 1 or 3 channels to 3 or
// 4: a grey 7 becomes 7, 7, 7 and, for four channels, an opaque 255.
uchar *expandChannels(const uchar *in, int pixels, int from, int to)
{
    auto *out = static_cast<uchar *>(std::malloc(size_t(pixels) * size_t(to)));
    if (!out)
        return nullptr;
    for (int i = 0; i < pixels; ++i) {
        const uchar *s = in + size_t(i) * from;
        uchar *d = out + size_t(i) * to;
        if (from == 1) {
            d[0] = d[1] = d[2] = s[0];
        } else {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
        if (to == 4)
            d[3] = 255;
    }
    return out;
}

// stb may call this many times for one picture, so each piece is appended to the QByteArray passed
// as context.
void appendToBuffer(void *context, void *data, int size)
{
    static_cast<QByteArray *>(context)->append(static_cast<const char *>(data), size);
}

// QSaveFile replaces the target only on commit, so an existing picture survives a failed write.
// Empty bytes mean that the encoder produced nothing.
bool saveWhole(const char *name, const QByteArray &bytes)
{
    QSaveFile file(QFile::decodeName(name));
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// write_image_file
int writeImageFile(const char *name, const uchar *pixels, int width, int height, int channels)
{
    const size_t length = std::strlen(name);
    // A name under four characters gives an empty ending and is refused. "a.JPG" matches as
    // ".jpg", but "a.jpeg" yields "jpeg" and is refused too.
    std::string ending = length >= 4 ? std::string(name + length - 4) : std::string();
    for (char &c : ending)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const char *failure = nullptr;
    if (ending == ".png")
        failure = "Not possible to write PNG file!\n";
    else if (ending == ".bmp")
        failure = "Not possible to write BMP file!\n";
    else if (ending == ".jpg")
        failure = "Not possible to write JPG file!\n";
    if (!failure) {
        std::fputs("Unknown file extension!\n", stderr);
        return kUnknownExtension;
    }
    QByteArray bytes;
    const bool sane = width > 0 && height > 0 && channels >= 1 && channels <= 4
                      && (long long)width * height <= kMaxImagePixels;
    if (sane) {
        if (ending == ".png")
            stbi_write_png_to_func(appendToBuffer, &bytes, width, height, channels, pixels, width * channels);
        else if (ending == ".bmp")
            stbi_write_bmp_to_func(appendToBuffer, &bytes, width, height, channels, pixels);
        else
            stbi_write_jpg_to_func(appendToBuffer, &bytes, width, height, channels, pixels, 80);
    }
    if (!sane || !saveWhole(name, bytes)) {
        std::fputs(failure, stderr);
        return kReadError;
    }
    return 0;
}

} // namespace

uchar *ImageFile::read(const char *name, int &width, int &height, int &channels)
{
    if (!name)
        return nullptr;
    uchar *pixels = nullptr;
    const int result = readImageFile(name, &pixels, width, height, channels);
    if (result != 0 || width == 0 || height == 0)
        GpuLog::log(nullptr, LogTrace, "my_read_image error, fileName:%s\n", name);
    return pixels;
}

uchar *ImageFile::readChannels(const char *name, int &width, int &height, int &channels, int wanted)
{
    uchar *pixels = read(name, width, height, channels);
    if (!pixels)
        return nullptr;
    const int n = channels;
    const bool known = wanted == 1 || wanted == 3 || wanted == 4;
    if (!known || wanted == n) {
        std::printf("ReadImgDstN channels anomaly:%d to %d\n", n, wanted);
        return pixels;
    }
    // Fits an int, as read accepts no more than kMaxImagePixels.
    const int count = width * height;
    // Narrowing works in place and keeps the first components. From 4 to 3, pixel 2 moves from
    // byte 8 to byte 6; going upward never overwrites a pixel still to be moved, and memmove
    // allows for the overlap.
    if (wanted < n) {
        for (int i = 0; i < count; ++i)
            std::memmove(pixels + size_t(i) * wanted, pixels + size_t(i) * n, size_t(wanted));
        channels = wanted;
        return pixels;
    }
    uchar *converted = nullptr;
    if ((n == 1 && (wanted == 3 || wanted == 4)) || (n == 3 && wanted == 4))
        converted = expandChannels(pixels, count, n, wanted);
    else
        std::printf("ReadImgDstN channels anomaly:%d to %d\n", n, wanted);
    // The source is released on each path that gets here, also when the result is null.
    stbi_image_free(pixels);
    channels = wanted;
    return converted;
}

void ImageFile::write(const char *name, const uchar *pixels, int width, int height, int channels)
{
    if (!name)
        return;
    static std::mutex writing;
    std::lock_guard<std::mutex> lock(writing);
    const std::string copy(name);
    if (!pixels) {
        GpuLog::log(nullptr, LogTrace, "my_write_image error.\n");
        return;
    }
    writeImageFile(copy.c_str(), pixels, width, height, channels);
}

void ImageFile::free(uchar *&pixels)
{
    if (!pixels)
        return;
    stbi_image_free(pixels);
    pixels = nullptr;
}

} // namespace VYOAICL
