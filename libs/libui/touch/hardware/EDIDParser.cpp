#include "EDIDParser.h"

#include <QDate>
#include <QDebug>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString edidHeader = QStringLiteral("00ffffffffffff00");
// A display-name descriptor starts 00 00 00 FC 00.
const QString nameTag = QStringLiteral("000000fc");
const QString nameDescriptor = QStringLiteral("000000fc00");
// Bytes 8-9 "VYO".
const QString vendorId = QStringLiteral("5b2f");

// Descriptor heads: the tag and the first five characters of the name.
const std::array<QString, 2> r583Heads = {
    QStringLiteral("000000fc00574b333130"),   // WK310
    QStringLiteral("000000fc00574b333230"),   // WK320
};
const std::array<QString, 4> accelerateHeads = {
    QStringLiteral("000000fc00524e323141"),   // RN21A
    QStringLiteral("000000fc00524e323241"),   // RN22A
    QStringLiteral("000000fc00524e323330"),   // RN230
    QStringLiteral("000000fc00524e323441"),   // RN24A
};

constexpr int charsPerLine = 32;
constexpr int nameChars = 26;

template <std::size_t N>
bool isOneOf(const QString &head, const std::array<QString, N> &heads)
{
    return std::find(heads.begin(), heads.end(), head) != heads.end();
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return 0;
}

// Letter codes 1..26 are A..Z; anything else gives no letter.
QString letter(int code)
{
    return code >= 1 && code <= 26 ? QString(QChar('A' + code - 1)) : QString();
}

}

QString EDIDParser::hexText(const QByteArray &edid)
{
    return QString::fromLatin1(edid.toHex());
}

void EDIDParser::clear()
{
    m_lines.clear();
    m_manufacturer.clear();
    m_monitorName.clear();
    m_productionDate.clear();
    m_screenSize.clear();
    m_r583 = false;
    m_accelerate = false;
}

bool EDIDParser::setEdid(const QString &edid, QString &error)
{
    clear();
    if (!edid.startsWith(edidHeader)) {
        error = QStringLiteral("Error edid info");
        return false;
    }
    const int tagAt = edid.indexOf(nameTag);
    const QString head = tagAt < 0 ? QString() : edid.mid(tagAt, 20).toLower();
    const QString maker = edid.mid(16, 4).toLower();
    qInfo() << "edid manufacturer id" << maker << "name descriptor" << head;
    m_r583 = maker == vendorId && isOneOf(head, r583Heads);
    m_accelerate = maker == vendorId && isOneOf(head, accelerateHeads);

    for (int at = 0; at < edid.size(); at += charsPerLine)
        m_lines.append(edid.mid(at, charsPerLine));
    m_manufacturer = decodeManufacturer();
    m_monitorName = decodeMonitorName(edid);
    m_productionDate = decodeProductionDate();
    m_screenSize = decodeScreenSize();
    return true;
}

int EDIDParser::byteAt(int index) const
{
    const int line = index / 16;
    const int column = (index % 16) * 2;
    if (line >= m_lines.size())
        return 0;
    const QString &text = m_lines.at(line);
    const int high = column < text.size() ? hexDigit(text.at(column)) : 0;
    const int low = column + 1 < text.size() ? hexDigit(text.at(column + 1)) : 0;
    return high * 16 + low;
}

QString EDIDParser::decodeManufacturer() const
{
    const int value = byteAt(8) * 256 + byteAt(9);
    return letter((value >> 10) & 31) + letter((value >> 5) & 31) + letter(value & 31);
}

QString EDIDParser::decodeMonitorName(const QString &edid) const
{
    const int at = edid.indexOf(nameDescriptor);
    if (at < 0)
        return QString();
    const QByteArray name = QByteArray::fromHex(edid.mid(at + nameDescriptor.size(), nameChars).toLatin1());
    return QString::fromUtf8(name.trimmed());
}

QString EDIDParser::decodeProductionDate() const
{
    const int week = byteAt(16);
    const int year = byteAt(17) + 1990;
    return QDate(year, 1, 1).addDays(week * 7 + 1).toString(QStringLiteral("yyyy-MM"));
}

QString EDIDParser::decodeScreenSize() const
{
    const int horizontal = byteAt(21);
    const int vertical = byteAt(22);
    const double diagonal = std::hypot(horizontal / 2.54, vertical / 2.54);
    return QStringLiteral("%1inch(%2cm * %3cm)").arg(diagonal, 0, 'f', 1).arg(horizontal).arg(vertical);
}
