// Test-only reader of the virtual-camera frame queue. It shares no header with
// the studio: every field is parsed from raw little-endian bytes at its fixed
// offset, so a layout drift in the writer shows as a difference in this output.
//
//   vcamqueue_reader <object name>    prints one "key=value" line per field

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

uint64_t littleEndian(const unsigned char *bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool allZero(const unsigned char *bytes, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vcamqueue_reader <object name>\n");
        return 2;
    }
    const int fd = shm_open(argv[1], O_RDONLY, 0);
    struct stat info = {};
    if (fd < 0 || flock(fd, LOCK_SH) != 0 || fstat(fd, &info) != 0 || info.st_size < 80) {
        std::printf("error=no queue\n");
        return 1;
    }
    const uint64_t size = uint64_t(info.st_size);
    void *view = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        std::printf("error=cannot map\n");
        return 1;
    }
    const auto *base = static_cast<const unsigned char *>(view);
    const auto u32 = [base](uint64_t offset) { return uint32_t(littleEndian(base + offset, 4)); };

    const uint32_t offsets[3] = {u32(12), u32(16), u32(20)};
    const int32_t width = int32_t(u32(28));
    const int32_t height = int32_t(u32(32));
    const uint32_t newest = u32(4);
    bool inside = offsets[0] >= 80 && offsets[1] > offsets[0] && offsets[2] > offsets[1] && offsets[2] + 32 < size;
    const uint64_t capacity = inside ? offsets[1] - offsets[0] - 32 : 0;
    bool aligned = size % 32 == 0;
    bool reservedZero = u32(24) == 0 && u32(36) == 0 && allZero(base + 48, 32);
    for (uint32_t offset : offsets) {
        aligned = aligned && offset % 32 == 0;
        if (inside)
            reservedZero = reservedZero && allZero(base + offset + 8, 24);
    }
    std::printf("size=%llu\nmode=%o\n", static_cast<unsigned long long>(size), unsigned(info.st_mode & 0777));
    std::printf("counter=%u\nnewest=%u\nstate=%u\n", u32(0), newest, u32(8));
    std::printf("offsets=%u,%u,%u\n", offsets[0], offsets[1], offsets[2]);
    std::printf("width=%d\nheight=%d\n", width, height);
    std::printf("interval=%lld\n", static_cast<long long>(littleEndian(base + 40, 8)));
    std::printf("capacity=%llu\naligned=%d\nreserved_zero=%d\n", static_cast<unsigned long long>(capacity),
                int(aligned), int(reservedZero));
    const uint64_t frameBytes = uint64_t(width > 0 ? width : 0) * uint64_t(height > 0 ? height : 0) * 3 / 2;
    if (inside && frameBytes <= capacity) {
        const uint64_t slot = offsets[newest % 3];
        std::printf("stamp=%lld\n", static_cast<long long>(littleEndian(base + slot, 8)));
        std::printf("first=%u\nlast=%u\nafter=%u\n", base[slot + 32], base[slot + 32 + frameBytes - 1],
                    base[slot + 32 + frameBytes]);
    }
    munmap(view, size);
    close(fd);
    return 0;
}
