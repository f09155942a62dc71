/*
 * Names, writes, reads and checks the files that keep built OpenCL programs between runs. The
 * writer and the reader each derive the file name from the same path, program kind and device, so
 * they meet at one file without passing a name around. write appends a trailer to the driver's
 * binary, and readBinary verifies it and cuts it off again, so the two must agree on its layout.
 * holdsKernels is a later test, made on a program that is already built.
 */
#include "ProgramCache.h"

#include "BinaryFile.h"
#include "ClDeviceChoice.h"
#include "ClErrors.h"
#include "GpuLog.h"
#include "gpupost.h"

#include <QCryptographicHash>

#include <cstring>

namespace VYOAICL {

namespace {

constexpr char kTrailerMagic[8] = {'O', 'C', 'U', 'V', 'I', 'C', 'L', '1'};
constexpr size_t kHashBytes = 32;
// 8 marker bytes, 8 length bytes and 32 hash bytes make 48. A binary of 1000 bytes gives a file of
// 1048, with the marker at 1000, the length at 1008 and the hash at 1016.
constexpr size_t kTrailerBytes = sizeof kTrailerMagic + 8 + kHashBytes;
constexpr size_t kMaxDeviceNameInFile = 64;

// Letters, digits and ".+-"; anything else (slashes, blanks, colons) becomes "_".
std::string fileSafe(const std::string &text)
{
    std::string safe;
    for (char c : text) {
        if (safe.size() == kMaxDeviceNameInFile)
            break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                           || c == '+' || c == '-';
        safe += plain ? c : '_';
    }
    return safe;
}

QByteArray sha256(const unsigned char *data, size_t length)
{
    return QCryptographicHash::hash(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(length)),
                                    QCryptographicHash::Sha256);
}

} // namespace

std::string ProgramCache::fileName(const char *programPath, ProgramKind kind, cl_device_id device, cl_int *error)
{
    // This size query serves as the error probe: the value is not used, but a device that cannot
    // be asked is reported here, before its texts are fetched.
    size_t size = 0;
    *error = clGetDeviceInfo(device, CL_DEVICE_NAME, 0, nullptr, &size);
    if (*error != CL_SUCCESS)
        return {};
    const std::string deviceName = ClDeviceChoice::deviceText(device, CL_DEVICE_NAME);
    const std::string driver = ClDeviceChoice::deviceText(device, CL_DRIVER_VERSION);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(ClPrograms::source(kind));
    // The zero byte before each part keeps the borders in the hash: "AB" with "C" and "A" with
    // "BC" would otherwise give the same digest.
    for (const std::string &part : {deviceName, driver}) {
        hash.addData("\0", 1);
        hash.addData(part.data(), int(part.size()));
    }
    // 16 hex digits are the first 8 bytes of the hash. It covers the unaltered device name, so two
    // names that fileSafe makes equal still get different files.
    const std::string digest = hash.result().toHex().left(16).toStdString();
    return std::string(programPath) + "-64-" + fileSafe(deviceName) + '-' + gpupost::GetAiGpuClVer() + '-' + digest
           + ".bin";
}

bool ProgramCache::readBinary(const std::string &file, std::vector<unsigned char> *binary)
{
    // A file of 48 bytes or fewer has no room for a binary before its trailer.
    if (!BinaryFile::read(file.c_str(), binary) || binary->size() <= kTrailerBytes)
        return false;
    const size_t length = binary->size() - kTrailerBytes;
    const unsigned char *trailer = binary->data() + length;
    // The length is stored lowest byte first and put together by shifts, so the byte order of the
    // host does not matter.
    uint64_t recorded = 0;
    for (int i = 0; i < 8; ++i)
        recorded |= uint64_t(trailer[sizeof kTrailerMagic + size_t(i)]) << (8 * i);
    const bool intact = std::memcmp(trailer, kTrailerMagic, sizeof kTrailerMagic) == 0 && recorded == length
                        && sha256(binary->data(), length)
                               == QByteArray(reinterpret_cast<const char *>(trailer + sizeof kTrailerMagic + 8),
                                             int(kHashBytes));
    binary->resize(intact ? length : 0);
    return intact;
}

cl_int ProgramCache::write(const post_state *state, cl_program program, cl_device_id device, const char *programPath,
                           ProgramKind kind)
{
    // There is room for one size, so a program with several devices fails the query here. A size
    // of 0 means the driver has no binary for the device.
    size_t size = 0;
    if (clGetProgramInfo(program, CL_PROGRAM_BINARY_SIZES, sizeof size, &size, nullptr) != CL_SUCCESS || size == 0
        || size > BinaryFile::kMaxSize)
        return ErrInvalidBinary;
    std::vector<unsigned char> data(size + kTrailerBytes);
    // CL_PROGRAM_BINARIES takes an array of pointers to buffers the caller provides; this is an
    // array of one, aimed at the start of data.
    unsigned char *binary = data.data();
    if (clGetProgramInfo(program, CL_PROGRAM_BINARIES, sizeof binary, &binary, nullptr) != CL_SUCCESS)
        return ErrInvalidBinary;
    unsigned char *trailer = data.data() + size;
    std::memcpy(trailer, kTrailerMagic, sizeof kTrailerMagic);
    for (int i = 0; i < 8; ++i)
        trailer[sizeof kTrailerMagic + size_t(i)] = static_cast<unsigned char>(uint64_t(size) >> (8 * i));
    std::memcpy(trailer + sizeof kTrailerMagic + 8, sha256(binary, size).constData(), kHashBytes);
    cl_int error = CL_SUCCESS;
    const std::string file = fileName(programPath, kind, device, &error);
    if (error != CL_SUCCESS)
        return ErrInvalidBinary;
    if (BinaryFile::write(file.c_str(), data.data(), data.size()) && BinaryFile::exists(file.c_str())) {
        GpuLog::log(state, LogTrace, "  Binary file %s written success.\n", file.c_str());
        return CL_SUCCESS;
    }
    GpuLog::log(state, LogTrace, "  Binary file %s written failed.\n", file.c_str());
    return ErrInvalidBinary;
}

bool ProgramCache::holdsKernels(cl_program program, ProgramKind kind)
{
    size_t size = 0;
    if (clGetProgramInfo(program, CL_PROGRAM_KERNEL_NAMES, 0, nullptr, &size) != CL_SUCCESS || size == 0)
        return false;
    std::string names(size, '\0');
    if (clGetProgramInfo(program, CL_PROGRAM_KERNEL_NAMES, size, &names[0], nullptr) != CL_SUCCESS)
        return false;
    // The reported size counts the closing zero. Left in, it would stand between the last name and
    // the added ";", and that name would not be found.
    names.resize(std::strlen(names.c_str()));
    // Separators on both sides make the search match whole names: "blur" is not found in
    // ";blur1;blur2;".
    const std::string list = ';' + names + ';';
    int count = 0;
    const char *const *wanted = ClPrograms::kernelNames(kind, &count);
    for (int i = 0; i < count; ++i) {
        if (list.find(';' + std::string(wanted[i]) + ';') == std::string::npos)
            return false;
    }
    return true;
}

} // namespace VYOAICL
