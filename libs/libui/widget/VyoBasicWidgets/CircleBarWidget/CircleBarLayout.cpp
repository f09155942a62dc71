/*
 * Works out where each tool of the circle menu sits and what shape its sector has. refresh must
 * run first, as the angle, radius and path methods look a name up in the four lists it fills;
 * setRadii supplies the sizes. Within a ring side the tools share the angle evenly, so a tool's
 * sector depends on how many neighbours are allowed and on its place among them. A name in no list
 * gets zero angles and radii.
 */
#include "CircleBarLayout.h"

#include "CircleBarConfig.h"
#include "SectorPattern.h"

#include <cmath>

// Each radius is rounded down to whole pixels by itself: scale 1.25 gives 25, 75, 131 and 187. The
// initialisers read the parameter scale, not the member, which is declared last and not yet set at
// that point.
CircleBarRadii::CircleBarRadii(double scale)
    : center(std::floor(20 * scale))
    , inCircle(std::floor(60 * scale))
    , toolCircle(std::floor(105 * scale))
    , max(std::floor(150 * scale))
    , scale(scale)
{
}

namespace {

// Walks the map in ascending slot order and closes gaps: slots 1, 2 and 3 become list positions 0,
// 1 and 2. A disabled base tool stays in, because only the presence of its key is tested.
QStringList allowedInSlotOrder(const QMap<int, QString> &slotMap, const QMap<QString, bool> &baseAllow,
                               const QStringList &painterAllow)
{
    QStringList names;
    for (const QString &name : slotMap) {
        if (baseAllow.contains(name) || painterAllow.contains(name))
            names << name;
    }
    return names;
}

// Icon shift in pixels at scale 1, positive to the right and down.
struct ToolOffset
{
    const char *tool;
    int x;
    int y;
};

const ToolOffset kToolOffsets[] = {
    {"Text", -1, 8},   {"MaterialLibrary", 3, 8}, {"Screenshot", 4, 6}, {"ScanImage", 4, -2},
    {"Roster", -4, -2}, {"Chat", -4, 6},          {"Chalk", 2, 0},      {"CloudDisk", -1, 0},
    {"MiniToolbox", 0, -3},
};

} // namespace

void CircleBarLayout::refresh(const CircleBarConfig &config, const QMap<QString, bool> &baseAllow,
                              const QStringList &painterAllow)
{
    m_left = allowedInSlotOrder(config.getOutsideLeftTypes(), baseAllow, painterAllow);
    m_right = allowedInSlotOrder(config.getOutsideRightTypes(), baseAllow, painterAllow);
    m_bottom = allowedInSlotOrder(config.getOutsideBottomTypes(), baseAllow, painterAllow);
    m_inside = allowedInSlotOrder(config.getInsideTypes(), baseAllow, painterAllow);
    // Happens for circle types 3 and 5. The left list has to be cleared, or its tools would count
    // as outside too and take the tool ring's radii.
    if (m_inside.isEmpty()) {
        m_inside = m_left;
        m_left.clear();
    }
}

bool CircleBarLayout::isOutside(const QString &name) const
{
    return m_left.contains(name) || m_right.contains(name) || m_bottom.contains(name);
}

// With a bottom side, left covers 90 to 225, bottom 225 to 315 and right 315 to 450; without one,
// left and right take 180 degrees each. Type 0 with all its tools has left sectors starting at 90,
// 135 and 180. Right side angles may reach or pass 360 and are not wrapped.
double CircleBarLayout::startAngle(const QString &name) const
{
    const bool bottom = !m_bottom.isEmpty();
    const double side = bottom ? 135 : 180;
    double angle = 0;
    if (m_left.contains(name))
        angle = 90 + side / m_left.size() * m_left.indexOf(name);
    if (m_right.contains(name))
        angle = (bottom ? 315 : 270) + side / m_right.size() * m_right.indexOf(name);
    if (m_bottom.contains(name))
        angle = 225 + 90.0 / m_bottom.size() * m_bottom.indexOf(name);
    if (m_inside.contains(name))
        angle = inCircleStartAngle() + 360.0 / m_inside.size() * m_inside.indexOf(name);
    return angle;
}

// Uses the same side widths as startAngle; change both together or sectors overlap or leave holes.
// Each division follows a contains check, so the list size is not zero.
double CircleBarLayout::perAngle(const QString &name) const
{
    const double side = m_bottom.isEmpty() ? 180 : 135;
    double angle = 0;
    if (m_left.contains(name))
        angle = side / m_left.size();
    if (m_right.contains(name))
        angle = side / m_right.size();
    if (m_bottom.contains(name))
        angle = 90.0 / m_bottom.size();
    if (m_inside.contains(name))
        angle = 360.0 / m_inside.size();
    return angle;
}

double CircleBarLayout::inCircleStartAngle() const
{
    // Centres the first inner tool on 270 degrees, the bottom of the ring. Four tools give 270 -
    // 45 = 225, so the first one spans 225 to 315.
    return m_inside.isEmpty() ? 0 : 270 - 360.0 / m_inside.size() / 2;
}

double CircleBarLayout::outsideRadius(const QString &name) const
{
    if (isOutside(name))
        return m_radii.toolCircle;
    return isInside(name) ? m_radii.inCircle : 0;
}

double CircleBarLayout::insideRadius(const QString &name) const
{
    if (isOutside(name))
        return m_radii.inCircle;
    return isInside(name) ? m_radii.center : 0;
}

QPainterPath CircleBarLayout::sectorPath(const QString &name) const
{
    const double r105 = m_radii.toolCircle;
    const double r60 = m_radii.inCircle;
    if (isOutside(name)) {
        // One degree less than the tool's share leaves a gap between neighbours on the tool ring.
        return SectorPattern::ringSector(QRectF(-r105, -r105, 2 * r105, 2 * r105), int(r105 - r60),
                                         startAngle(name), perAngle(name) - 1);
    }
    if (isInside(name)) {
        // The outline stays 2 px inside the inner ring's edge, at radius 58 for scale 1.
        return SectorPattern::ringSector(QRectF(2 - r60, 2 - r60, 2 * (r60 - 2), 2 * (r60 - 2)),
                                         int(r60 - m_radii.center), startAngle(name), perAngle(name));
    }
    return SectorPattern::ringSector(QRectF(-r105, -r105, 2 * r105, 2 * r105), int(r105 - r60), 0, 0);
}

QColor CircleBarLayout::textColor(const QString &name) const
{
    return QColor(isOutside(name) ? QStringLiteral("#808080") : QStringLiteral("#6D6D6D"));
}

QPoint CircleBarLayout::buttonOffset(const QString &name, int circleType) const
{
    if (circleType == CIRCLE_INNER)
        return QPoint();
    for (const ToolOffset &offset : kToolOffsets) {
        // The int conversion cuts towards zero: Chat at scale 1.25 moves by (-5, 7), from -5 and
        // 7.5.
        if (name == QLatin1String(offset.tool))
            return QPoint(int(offset.x * m_radii.scale), int(offset.y * m_radii.scale));
    }
    return QPoint();
}

// The file name encodes the ring's division: number of used sides, bottom count, side count and
// position from 1. Roster in type 0 with all tools allowed gets left_circle3_1_3_1.svg. A new
// combination of counts needs its own images; inner tools have no entry.
QMap<QString, QString> CircleBarLayout::moreSelectImages() const
{
    const int groups = int(!m_left.isEmpty()) + int(!m_right.isEmpty()) + int(!m_bottom.isEmpty());
    const int b = m_bottom.size();
    QMap<QString, QString> images;
    for (int p = 1; p <= m_left.size(); ++p) {
        images.insert(m_left.at(p - 1), QStringLiteral(":/images/CircleBar/moreCircle/left_circle%1_%2_%3_%4.svg")
                                            .arg(groups).arg(b).arg(m_left.size()).arg(p));
    }
    for (int p = 1; p <= m_right.size(); ++p) {
        images.insert(m_right.at(p - 1), QStringLiteral(":images/CircleBar/moreCircle/right_circle%1_%2_%3_%4.svg")
                                             .arg(groups).arg(b).arg(m_right.size()).arg(p));
    }
    for (int p = 1; p <= b; ++p) {
        images.insert(m_bottom.at(p - 1),
                      QStringLiteral(":images/CircleBar/moreCircle/bottom_circle%1_%2.svg").arg(b).arg(p));
    }
    return images;
}

QStringList CircleBarLayout::shrinkDetailImages(const QString &tool)
{
    if (tool == QLatin1String("Select"))
        return {QStringLiteral(":/images/CircleBar/select_normal.svg")};
    if (tool == QLatin1String("Text"))
        return {QStringLiteral(":/images/CircleBar/text_normal.svg")};
    if (tool == QLatin1String("Rubber"))
        return {QStringLiteral(":/images/CircleBar/rubber_normal.svg")};
    if (tool == QLatin1String("None"))
        return {QStringLiteral(":/images/CircleBar/arrow_normal.svg")};
    // Chalk and unknown names end here with an empty list.
    return {};
}
