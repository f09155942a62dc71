/*
 * Sets up a slider with four pen sizes on a ring arc and turns its index changes into sizeChange;
 * m_index is the position in m_penSizes.
 */
#include "VyoSizeSector.h"

#include "SectorPattern.h"

VyoSizeSector::VyoSizeSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent)
    : circleSlider(outerRadius, innerRadius, radius, scale, parent)
    , m_penSizes{1, 2, 4, 8}
{
    m_index = 1;
    setSpans({13, 13, 13});
    setStartAngle(7);
    m_popStartAngle = 87;
    m_popEndAngle = 38;
    const QRegion ring = QRegion(rect())
        - SectorPattern::ellipse(this, int(m_ringInnerRadius - 4), int(2 * m_ringInnerRadius - 8));
    const int c = int(2 * m_ringOuterRadius + 4);
    // These angles run clockwise: the mask starts at 87 + 2 = 89 and spans 38 - 87 - 6 = -55, so
    // it ends at 34.
    resize(SectorPattern::setPieMask(this, ring, QRect(0, 0, c, c), m_popStartAngle + 2,
                                     (m_popEndAngle - m_popStartAngle) - 6));
    // One area per size, starting at 89, 76, 63 and 50; each covers 13 degrees clockwise, so they
    // touch without overlapping.
    for (int i = 0; i < 4; ++i)
        m_stepAreas.append(SectorPattern::ringSector(m_ringOuterRadius, m_ringInnerRadius, 89 - 13 * i, -13));
    m_hitArea = SectorPattern::ringSector(m_ringOuterRadius, m_ringInnerRadius, 42, 45);
    m_indicator = SectorPattern::ringSector(m_ringOuterRadius, m_ringInnerRadius, 38, 52);
    m_backgroundImage = QStringLiteral(":/images/CircleBar/font/fontSize_circle.svg");
    m_trackImage = QStringLiteral(":/images/CircleBar/font/bottom_normal.svg");
    m_handleImage = QStringLiteral(":/images/CircleBar/font/select.svg");
    for (int i = 1; i <= 4; ++i) {
        m_normalImages << QStringLiteral(":/images/CircleBar/font/select%1_normal.svg").arg(i);
        m_activeImages << QStringLiteral(":/images/CircleBar/font/select%1_active.svg").arg(i);
    }
}

void VyoSizeSector::setCurrentIndex(int n)
{
    // An index outside 0 to 3 is ignored, since penSize() reads m_penSizes without a check of its
    // own.
    if (n < 0 || n >= int(m_penSizes.size()))
        return;
    m_index = n;
    update();
}

void VyoSizeSector::onIndexChanged()
{
    emit sizeChange();
}
