/*
 * Keeps the header values of a board document, copies them between objects and turns the skin
 * block into fields and back. decodeSkinInfo and encodeSkinInfo share one big-endian layout with
 * 8-byte floats, and the block size kept by decoding decides, through hasSkin, whether anything is
 * encoded.
 */
#include "VYOEdbFileHeader.h"

#include <QDataStream>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

// The count arrives as int so that 0, negatives and 65536 can be refused before they are narrowed
// to the 16-bit field. Both side limits are themselves allowed.
bool VYOEdbFileHeader::isPageLayout(double width, double height, int pageCount)
{
    const auto side = [](double value) { return std::isfinite(value) && value >= 1.0 && value <= kMaxPageSide; };
    return pageCount >= 1 && pageCount <= 0xffff && side(width) && side(height);
}

VYOEdbFileHeader::VYOEdbFileHeader() = default;

// QObject cannot be copied, so the copy starts without a parent and takes over no connections.
VYOEdbFileHeader::VYOEdbFileHeader(const VYOEdbFileHeader &other)
    : QObject(nullptr)
{
    copyFrom(other);
}

VYOEdbFileHeader &VYOEdbFileHeader::operator=(const VYOEdbFileHeader &other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

VYOEdbFileHeader::~VYOEdbFileHeader() = default;

void VYOEdbFileHeader::copyFrom(const VYOEdbFileHeader &other)
{
    // A new member has to be added here too, or copies silently miss it.
    m_pageCount = other.m_pageCount;
    m_itemCount = other.m_itemCount;
    m_pageWidth = other.m_pageWidth;
    m_pageHeight = other.m_pageHeight;
    m_headerByte = other.m_headerByte;
    m_appVersion = other.m_appVersion;
    m_saveTime = other.m_saveTime;
    m_skinInfoSize = other.m_skinInfoSize;
    m_skinKind = other.m_skinKind;
    m_skinX = other.m_skinX;
    m_skinY = other.m_skinY;
    m_skinWidth = other.m_skinWidth;
    m_skinHeight = other.m_skinHeight;
    m_skinReservedByte = other.m_skinReservedByte;
    m_skinSourceMode = other.m_skinSourceMode;
    m_skinRotateAngle = other.m_skinRotateAngle;
    m_skinDescription = other.m_skinDescription;
    m_headerColor = other.m_headerColor;
}

void VYOEdbFileHeader::setSkinRotateAngle(quint16 angle)
{
    if (angle % 90 != 0) {
        qWarning() << "skin angle is error" << angle;
        // 100 becomes 90 and 89 becomes 0; 450 is a multiple and stays 450.
        angle = quint16(angle - angle % 90);
    }
    m_skinRotateAngle = angle;
}

void VYOEdbFileHeader::decodeSkinInfo(const QByteArray &block)
{
    // Kept even for a short block, so hasSkin then turns false while the other fields hold their
    // earlier values.
    m_skinInfoSize = quint32(block.size());
    // The fixed fields take 37 bytes and the description's count 4, so 42 leaves a description of
    // at least one byte.
    if (block.size() < kMinSkinInfoSize)
        return;
    QDataStream in(block);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint8 kind = 0;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    quint8 reserved = 0;
    quint8 sourceMode = 0;
    quint16 angle = 0;
    QByteArray description;
    in >> kind >> x >> y >> width >> height >> reserved >> sourceMode >> angle >> description;
    // A description whose count runs past the block leaves the skin as it
    // was: half a picture address is no address.
    if (in.status() != QDataStream::Ok) {
        qInfo() << "skin info block runs short:" << block.size() << "bytes";
        return;
    }
    m_skinKind = kind;
    m_skinX = x;
    m_skinY = y;
    m_skinWidth = width;
    m_skinHeight = height;
    m_skinReservedByte = reserved;
    m_skinSourceMode = sourceMode;
    // Goes through the setter so that an odd angle from a file is lowered as well.
    setSkinRotateAngle(angle);
    m_skinDescription = description;
}

QByteArray VYOEdbFileHeader::encodeSkinInfo() const
{
    if (!hasSkin())
        return QByteArray();
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << m_skinKind << m_skinX << m_skinY << m_skinWidth << m_skinHeight << m_skinReservedByte
        << m_skinSourceMode << m_skinRotateAngle << m_skinDescription;
    return block;
}

} // namespace VyoPainterBase
