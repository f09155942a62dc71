#pragma once

#include <QColor>
#include <QMap>
#include <QPainterPath>
#include <QPoint>
#include <QStringList>

class CircleBarConfig;

// The radii of the circle menu for one display scale.
struct CircleBarRadii
{
    explicit CircleBarRadii(double scale = 1.0);

    double center;   // the centre disc
    double inCircle;   // the inner ring's outer edge
    double toolCircle;   // the tool ring's outer edge
    double max;   // the pop-outs' outer edge; the menu is 2·max + 8 square
    double scale;
};

// The circle menu's ring geometry: which tool sits on which ring side, the
// start and width of its sector, its outline, radii, label colour and icon
// offset, and the selection images of the tool ring. Angles are degrees from
// three o'clock, counter-clockwise; paths are round the ring centre.
class CircleBarLayout
{
public:
    void setRadii(const CircleBarRadii &radii) { m_radii = radii; }
    // Fills the four ring lists from the configuration's slot maps, keeping
    // the tools the circle type shows; with no inner tools the left side
    // becomes the inner ring.
    void refresh(const CircleBarConfig &config, const QMap<QString, bool> &baseAllow, const QStringList &painterAllow);

    const QStringList &insideNames() const { return m_inside; }
    const QStringList &leftNames() const { return m_left; }
    const QStringList &rightNames() const { return m_right; }
    const QStringList &bottomNames() const { return m_bottom; }
    bool isOutside(const QString &name) const;
    bool isInside(const QString &name) const { return m_inside.contains(name); }

    double startAngle(const QString &name) const;
    double perAngle(const QString &name) const;
    double inCircleStartAngle() const;
    double outsideRadius(const QString &name) const;
    double insideRadius(const QString &name) const;
    QPainterPath sectorPath(const QString &name) const;
    QColor textColor(const QString &name) const;
    QPoint buttonOffset(const QString &name, int circleType) const;
    QMap<QString, QString> moreSelectImages() const;
    // The folded menu's icon for a checked drawing tool other than Chalk.
    static QStringList shrinkDetailImages(const QString &tool);

private:
    CircleBarRadii m_radii;
    QStringList m_inside;
    QStringList m_left;
    QStringList m_right;
    QStringList m_bottom;
};
