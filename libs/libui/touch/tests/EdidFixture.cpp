/*
 * Builds 128-byte EDID base blocks from a few monitor facts and stores them in connector folders
 * for tests to scan. The block is filled field by field, then the text descriptors are added, and
 * the checksum comes last because it covers all the bytes before it.
 */
#include "EdidFixture.h"

#include <QDir>
#include <QFile>

namespace EdidFixture {

namespace {

constexpr int firstDescriptor = 54;
constexpr int descriptorBytes = 18;

// Descriptors follow one another from byte 54, so index 1 starts at 72. The tag goes to byte 3 and
// the text to bytes 5 to 17; the rest stay zero.
void putDescriptor(QByteArray &block, int index, quint8 tag, const QByteArray &text)
{
    const int at = firstDescriptor + index * descriptorBytes;
    block[at + 3] = char(tag);
    // Thirteen characters, ended by a line feed and padded with spaces.
    QByteArray body = text.left(13);
    // "WK310" becomes five letters, a line feed and seven spaces; a text of thirteen or more gets
    // no line feed.
    if (body.size() < 13)
        body.append('\n');
    body = body.leftJustified(13, ' ');
    for (int i = 0; i < 13; ++i)
        block[at + 5 + i] = body.at(i);
}

}

QByteArray edid(const Monitor &monitor)
{
    QByteArray block(128, '\0');
    // With bytes 0 and 7 left zero this forms the fixed EDID header.
    for (int i = 1; i < 7; ++i)
        block[i] = char(0xff);
    block[8] = char(monitor.manufacturer >> 8);
    block[9] = char(monitor.manufacturer & 0xff);
    block[16] = char(monitor.week);
    // The year is stored as an offset: 2021 becomes 31.
    block[17] = char(monitor.year - 1990);
    block[18] = 1;
    block[19] = 4;
    block[21] = char(monitor.widthCm);
    block[22] = char(monitor.heightCm);
    const QByteArray serial = QByteArrayLiteral("SN0001");
    if (monitor.name.isEmpty()) {
        putDescriptor(block, 0, 0xff, serial);
    } else if (monitor.nameFirst) {
        putDescriptor(block, 0, 0xfc, monitor.name.toLatin1());
        putDescriptor(block, 1, 0xff, serial);
    } else {
        putDescriptor(block, 0, 0xff, serial);
        putDescriptor(block, 1, 0xfc, monitor.name.toLatin1());
    }
    quint8 sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += quint8(block.at(i));
    // Makes all 128 bytes add up to 0 modulo 256; a sum of 0 gives 256, which the cast turns into
    // 0.
    block[127] = char(quint8(256 - sum));
    return block;
}

QByteArray edid(quint16 manufacturer, const QString &name)
{
    Monitor monitor;
    monitor.manufacturer = manufacturer;
    monitor.name = name;
    return edid(monitor);
}

bool writeConnector(const QString &folder, const QString &connector, const QByteArray &edid)
{
    const QString path = folder + QLatin1Char('/') + connector;
    QFile file(path + QStringLiteral("/edid"));
    // An existing folder is fine, and an empty blob succeeds too, leaving an empty file.
    return QDir().mkpath(path) && file.open(QIODevice::WriteOnly) && file.write(edid) == edid.size();
}

}
