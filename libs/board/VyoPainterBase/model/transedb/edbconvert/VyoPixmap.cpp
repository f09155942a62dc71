/*
 * Reads a picture from its JSON object into board units and writes it as a version-30 picture
 * record. readJson() has to run first, since writeData() works from the members it fills and takes
 * the picture's size from the bytes.
 */
#include "VyoPixmap.h"

#include "EdbLegacyGeometry.h"
#include "VyoTraceline.h"

#include "VyoPainterBase/datatype/LegacyPictureRecord.h"

#include <QDataStream>
#include <QJsonObject>

#include <algorithm>

namespace EDBV13Adapter {

void VyoPixmap::readJson(const QJsonObject &item, bool &skip)
{
    // Runs first because it clears the lock flags and sets skip, both of which are decided anew
    // below.
    VyoShape::readJson(item, skip);
    m_position = pointOf(item.value(QStringLiteral("data")).toObject()) * EdbLegacyGeometry::kPercent;
    // The factor 12.8 is divided out again in writeData(), so an "xscale" of 2 is held as 25.6 and
    // written as 2.
    m_xScale = item.value(QStringLiteral("xscale")).toDouble() * EdbLegacyGeometry::kPercent;
    m_yScale = item.value(QStringLiteral("yscale")).toDouble() * EdbLegacyGeometry::kPercent;
    // Without one the picture shows at 1/12.8 of its size, as it always did.
    m_displayScale = item.contains(QStringLiteral("vscale")) ? item.value(QStringLiteral("vscale")).toDouble() * EdbLegacyGeometry::kPercent
                                                             : 1.0;
    if (item.value(QStringLiteral("isLocked")).toBool())
        m_head.lockFlags = 1;
    // "pixmapsize" is read and not used: the bytes tell the size.
    const QString picture = item.value(QStringLiteral("pixmap")).toString();
    m_notBytes = std::any_of(picture.cbegin(), picture.cend(), [](QChar c) { return c.unicode() > 255; });
    m_picture = m_notBytes ? QByteArray() : picture.toLatin1();
    // The test needs y as the document gives it, before the shift on the next line. A y of 0 is
    // kept, becomes 14700 and is stored as 29400 / 29500.
    skip = m_notBytes || m_position.y() > 0;
    m_position.ry() += EdbLegacyGeometry::kTopDistance;
}

void VyoPixmap::writeData(QDataStream &out) const
{
    VyoShape::writeData(out);
    const QSize size = EdbLegacyGeometry::statedPictureSize(m_picture);
    // A "vscale" of 0.5 is held as 6.4 and gives 0.5 here, so a picture 1280 pixels wide is stored
    // with a width of 0.5.
    const double scale = m_displayScale / EdbLegacyGeometry::kPercent;
    VyoPainterBase::LegacyPictureRecord picture;
    picture.x = EdbLegacyGeometry::storedX(m_position.x());
    picture.y = EdbLegacyGeometry::storedY(m_position.y());
    picture.xScale = m_xScale / EdbLegacyGeometry::kPercent;
    picture.yScale = m_yScale / EdbLegacyGeometry::kPercent;
    picture.width = size.width() * scale / EdbLegacyGeometry::kBoardWidth;
    picture.height = size.height() * scale / EdbLegacyGeometry::kBoardHeight;
    picture.picture.bytes = m_picture;
    out << picture;
}

} // namespace EDBV13Adapter
