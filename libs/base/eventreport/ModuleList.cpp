/*
 * Lists the ELF images mapped into the running process as JSON objects. dl_iterate_phdr calls
 * addImage once per image, and addImage appends to the array that images passed as the data
 * pointer. Address and size come from the image's PT_LOAD headers, its two ids from the build id
 * note; an image without that note is listed without ids.
 */
#include "ModuleList.h"

#include <QFile>
#include <QJsonObject>

#include <algorithm>

#include <elf.h>
#include <link.h>

namespace {

QString hexAddress(quint64 value)
{
    // Addresses travel as text because a JSON number read as a double is exact only up to 2^53.
    return QStringLiteral("0x") + QString::number(value, 16);
}

// The GNU build id of an image, from its PT_NOTE segments.
QByteArray buildId(const dl_phdr_info *info)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE)
            continue;
        // p_vaddr is relative to the load base, so dlpi_addr is added to get the note's address in
        // memory.
        const char *note = reinterpret_cast<const char *>(info->dlpi_addr + header.p_vaddr);
        const char *end = note + header.p_memsz;
        while (note + sizeof(ElfW(Nhdr)) <= end) {
            const auto *entry = reinterpret_cast<const ElfW(Nhdr) *>(note);
            const char *name = note + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to a multiple of 4, so a length of 5 takes 8
            // bytes. The padding must be counted, or the next entry would be read from the wrong
            // place.
            const char *desc = name + ((entry->n_namesz + 3) & ~3u);
            const char *next = desc + ((entry->n_descsz + 3) & ~3u);
            if (next > end)
                break;
            if (entry->n_type == NT_GNU_BUILD_ID && entry->n_namesz == 4 && qstrncmp(name, "GNU", 4) == 0)
                return QByteArray(desc, int(entry->n_descsz));
            note = next;
        }
    }
    return QByteArray();
}

// The debug id servers expect: the first 16 bytes of the build id read as a
// little-endian GUID.
QString debugId(QByteArray id)
{
    // Cuts a 20-byte build id to 16 bytes and fills a shorter one with zeros, so the reversals and
    // slices below have their full length.
    id = id.leftJustified(16, '\0', true);
    // The first three GUID fields, of 4, 2 and 2 bytes, are swapped and the last 8 bytes keep
    // their order: 01 02 03 04 05 06 07 08 becomes 04030201-0605-0807.
    std::reverse(id.begin(), id.begin() + 4);
    std::reverse(id.begin() + 4, id.begin() + 6);
    std::reverse(id.begin() + 6, id.begin() + 8);
    const QByteArray hex = id.toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-'
                               + hex.mid(20, 12));
}

int addImage(dl_phdr_info *info, size_t, void *data)
{
    // Starting values for a minimum and a maximum. Segments at 0x0 with size 0x1000 and at 0x2000
    // with size 0x800 give low 0 and high 0x2800; with no PT_LOAD header high stays below low and
    // the image is skipped.
    quint64 low = ~quint64(0);
    quint64 high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        low = qMin<quint64>(low, header.p_vaddr);
        high = qMax<quint64>(high, header.p_vaddr + header.p_memsz);
    }
    if (high <= low)
        return 0;
    // The main program is listed without a name.
    QString file = QFile::decodeName(info->dlpi_name);
    if (file.isEmpty())
        file = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    QJsonObject image{{QStringLiteral("type"), QStringLiteral("elf")},
                      {QStringLiteral("code_file"), file},
                      {QStringLiteral("image_addr"), hexAddress(info->dlpi_addr + low)},
                      {QStringLiteral("image_size"), double(high - low)}};
    const QByteArray id = buildId(info);
    if (!id.isEmpty()) {
        image.insert(QStringLiteral("code_id"), QString::fromLatin1(id.toHex()));
        image.insert(QStringLiteral("debug_id"), debugId(id));
    }
    static_cast<QJsonArray *>(data)->append(image);
    // Zero lets dl_iterate_phdr go on; another value would end the list here.
    return 0;
}

} // namespace

QJsonArray ModuleList::images()
{
    QJsonArray images;
    dl_iterate_phdr(addImage, &images);
    return images;
}
