/*
 * Combines the colour, line type, shape and size sectors with the small unfold tab into one pen
 * pop-out, and answers for the pen they describe. Each pick in a sector arrives at onFontChanged
 * and leaves as fontStyleChanged, after which brushTool and the image lists read the current
 * values from the sectors. The widget's own mask is the union of its children's regions, so it has
 * to be computed again after a child is shown, hidden or masked anew. showSectors and
 * showExtendOnly switch between the open and the folded state.
 */
#include "VyoFontSector.h"

#include "SectorPattern.h"
#include "VyoColorSector.h"
#include "VyoFontExtend.h"
#include "VyoLineTypeSector.h"
#include "VyoShapeSector.h"
#include "VyoSizeSector.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

VyoFontSector::VyoFontSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent)
    : QWidget(parent)
    , m_outerRadius(outerRadius)
    , m_innerRadius(innerRadius)
    , m_radius(radius)
    , m_scale(scale)
    , m_owner(parent)
{
    SectorPattern::setUpWidget(this, radius);
    // The line type, shape and size sectors get the band from here to radius, 5 scaled pixels
    // outside the colour ring: an outer radius of 100 at scale 1 gives 105.
    const double outerBand = outerRadius + 5 * scale;
    m_colorSector = new VyoColorSector(outerRadius, innerRadius, radius, scale, this);
    m_lineTypeSector = new VyoLineTypeSector(radius, outerBand, radius, scale, this);
    m_shapeSector = new VyoShapeSector(radius, outerBand, radius, scale, this);
    m_sizeSector = new VyoSizeSector(radius, outerBand, radius, scale, this);
    m_extendHandle = new VyoFontExtend(innerRadius + 20 * scale, 60 * scale, radius, scale, this);
    m_colorSector->setObjectName(QStringLiteral("colorSector"));
    m_lineTypeSector->setObjectName(QStringLiteral("lineTypeSector"));
    m_shapeSector->setObjectName(QStringLiteral("shapeSector"));
    m_sizeSector->setObjectName(QStringLiteral("sizeSector"));
    m_extendHandle->setObjectName(QStringLiteral("extendHandle"));
    centreChildren();
    // Follows centreChildren because the region depends on where the children lie.
    setChildrenMask();

    connect(m_colorSector, &VyoColorSector::colorChange, this, &VyoFontSector::onFontChanged);
    connect(m_lineTypeSector, &VyoLineTypeSector::LineTypeChange, this, &VyoFontSector::onFontChanged);
    connect(m_shapeSector, &VyoShapeSector::shapeChange, this, &VyoFontSector::onFontChanged);
    connect(m_sizeSector, &VyoSizeSector::sizeChange, this, &VyoFontSector::onFontChanged);
    connect(m_extendHandle, &VyoFontExtend::extend, this, &VyoFontSector::showFontWidget);
    // Folding or extending changes the colour ring's mask, so this widget's mask follows at once;
    // updateUI is passed on 10 ms later.
    connect(m_colorSector, &VyoColorSector::updateUI, this, [this] {
        setChildrenMask();
        QTimer::singleShot(10, this, &VyoFontSector::updateUI);
    });
    // Slots run in the order they were connected, so fontStyleChanged has gone out before the
    // shape images take on the new line style.
    connect(m_lineTypeSector, &VyoLineTypeSector::LineTypeChange, this, [this] {
        if (m_shapeSector)
            m_shapeSector->updateLineStyleImages(lineStyle());
    });
    connect(m_colorSector, &VyoColorSector::track, this, &VyoFontSector::track);
    connect(m_lineTypeSector, &VyoLineTypeSector::track, this, &VyoFontSector::track);
    connect(m_shapeSector, &VyoShapeSector::track, this, &VyoFontSector::track);
    connect(m_sizeSector, &VyoSizeSector::track, this, &VyoFontSector::track);
}

void VyoFontSector::centreChildren()
{
    const QPoint centre = rect().center();
    const QList<QWidget *> children{m_colorSector, m_lineTypeSector, m_shapeSector, m_sizeSector, m_extendHandle};
    // The centre of each child is laid on this widget's centre, so the rings stay concentric even
    // if their sizes differ.
    for (QWidget *child : children) {
        if (child)
            child->move(centre - child->rect().center());
    }
}

void VyoFontSector::setChildrenMask()
{
    setMask(childrenRegion());
}

void VyoFontSector::onFontChanged()
{
    emit fontStyleChanged();
    update();
}

int VyoFontSector::color() const
{
    // Without its sector a getter falls back to a plain value: white here, 0 for line style and
    // shape, 1 for the size.
    return m_colorSector ? m_colorSector->color() : 0xFFFFFF;
}

int VyoFontSector::lineStyle() const
{
    return m_lineTypeSector ? m_lineTypeSector->lineStyle() : 0;
}

int VyoFontSector::shapeType() const
{
    return m_shapeSector ? m_shapeSector->shapeType() : 0;
}

int VyoFontSector::penSize() const
{
    return m_sizeSector ? m_sizeSector->penSize() : 1;
}

bool VyoFontSector::isColorExtended() const
{
    return m_colorSector && m_colorSector->isExtended();
}

BoardBrushTool VyoFontSector::brushTool() const
{
    return BoardBrushTool(BoardToolType::ShapeType(shapeType()), penSize(), color(),
                          BoardToolType::LineStyle(lineStyle()));
}

QStringList VyoFontSector::chalkImageList(const QString &prefix) const
{
    QStringList images;
    if (!m_colorSector)
        return images;
    // Image numbers start at 1 and indexes at 0. With prefix _normal, colour index 1, line style 0
    // and shape index 3, the list is chalk_normal_2.svg and chalkShape_normal_0_3_2.svg.
    const int c = m_colorSector->currentIndex() + 1;
    images << QStringLiteral(":/images/CircleBar/font/chalk/chalk%1_%2.svg").arg(prefix).arg(c);
    if (m_shapeSector && m_lineTypeSector) {
        images << QStringLiteral(":/images/CircleBar/font/chalk/chalkShape%1_%2_%3_%4.svg")
                      .arg(prefix)
                      .arg(m_lineTypeSector->lineStyle())
                      .arg(m_shapeSector->currentIndex())
                      .arg(c);
    }
    return images;
}

QStringList VyoFontSector::chalkNormalImages() const
{
    return chalkImageList(QStringLiteral("_normal"));
}

QStringList VyoFontSector::chalkImages() const
{
    return chalkImageList(QString());
}

void VyoFontSector::selectColorIndex(int n)
{
    if (m_colorSector)
        m_colorSector->selectIndex(n);
}

void VyoFontSector::selectNextColor()
{
    if (!m_colorSector)
        return;
    const int next = m_colorSector->currentIndex() + 1;
    // The bounds 0 and 11 here and in selectPreviousColor match the twelve entries of the ring
    // palette in VyoColorSector; a longer palette needs both changed.
    selectColorIndex(next >= 12 ? 0 : next);
}

void VyoFontSector::selectPreviousColor()
{
    if (!m_colorSector)
        return;
    const int previous = m_colorSector->currentIndex() - 1;
    selectColorIndex(previous < 0 ? 11 : previous);
}

void VyoFontSector::selectShapeIndex(int n)
{
    if (m_shapeSector)
        m_shapeSector->selectIndex(n);
}

void VyoFontSector::selectShapeType(int value)
{
    if (m_shapeSector)
        m_shapeSector->selectShapeType(value);
}

void VyoFontSector::setSizeIndex(int n)
{
    if (m_sizeSector)
        m_sizeSector->setCurrentIndex(n);
}

void VyoFontSector::showSectors()
{
    for (QWidget *sector : QList<QWidget *>{m_colorSector, m_lineTypeSector, m_shapeSector, m_sizeSector}) {
        if (sector)
            sector->show();
    }
    if (m_extendHandle)
        m_extendHandle->hide();
    show();
    // Comes after the children are switched, since childrenRegion leaves out hidden ones; taken
    // earlier, the mask would still fit the folded state.
    setChildrenMask();
}

void VyoFontSector::showExtendOnly()
{
    for (QWidget *sector : QList<QWidget *>{m_colorSector, m_lineTypeSector, m_shapeSector, m_sizeSector}) {
        if (sector)
            sector->hide();
    }
    if (m_extendHandle)
        m_extendHandle->show();
    show();
    // With the sectors hidden, the mask shrinks to the tab, so clicks elsewhere in the square no
    // longer land on this widget.
    setChildrenMask();
}

void VyoFontSector::setMoved(bool moved)
{
    // While the flag is set, the colour ring and the tab ignore releases, so the end of a drag
    // neither picks a colour nor unfolds the pop-out. They do not clear it themselves: the caller
    // has to pass false before they react again.
    if (m_colorSector)
        m_colorSector->setMoved(moved);
    if (m_lineTypeSector)
        m_lineTypeSector->setMoved(moved);
    if (m_shapeSector)
        m_shapeSector->setMoved(moved);
    if (m_extendHandle)
        m_extendHandle->setMoved(moved);
}

QPainterPath VyoFontSector::sizeIndicatorPath() const
{
    return m_sizeSector ? m_sizeSector->indicatorPath() : QPainterPath();
}

void VyoFontSector::updateRadius(double outerRadius, double innerRadius, double radius, double scale)
{
    m_outerRadius = outerRadius;
    m_innerRadius = innerRadius;
    // Also sets the side of the bitmap in setRevealAngle, so the next reveal uses the new size.
    m_radius = radius;
    m_scale = scale;
    centreChildren();
    setChildrenMask();
}

// Uncovers the pop-out as a pie of a degrees by replacing the mask. The children's mask is lost
// with it, and setChildrenMask has to run again to bring it back.
void VyoFontSector::setRevealAngle(int a)
{
    m_revealDegrees = a;
    const int side = int(2 * m_radius + 8);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::black);
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // drawPie counts in sixteenths of a degree, counter-clockwise from three o'clock: 90 becomes
    // 1440 and uncovers the upper right quarter.
    painter.drawPie(QRect(-2, -2, side, side), 0, a * 16);
    // The painter has to let go of the pixmap before it is converted.
    painter.end();
    // Black pixels become set bits, which a mask shows; the white rest is cut away.
    setMask(QBitmap(pixmap));
}
