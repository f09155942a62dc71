/*
 * Builds the colour ring in its folded or extended form and keeps the picked index across the
 * switch. A release becomes clicks on the items; selectChanged records the index and emits
 * colorChange, while changeExtendStatus flips m_extended, has init rebuild mask and items, and
 * then emits updateUI so that the owner can refresh its own mask. Item indexes are positions in
 * m_palette, and color() relies on m_pickedIndex staying within it.
 */
#include "VyoColorSector.h"

#include "SectorPattern.h"
#include "VyoSectorToolButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// The twelve colours in ring order, and in the colour picker's order.
const std::vector<int> kRingPalette = {0xCDD1D3, 0xF33B1F, 0x0097F0, 0xF9BD10, 0x000000, 0x98CD46,
                                       0x9B9B9B, 0x2E3037, 0x00D7D1, 0x8B6DC2, 0xFF6E00, 0xFF9B9E};
const std::vector<int> kPickerPalette = {0xCDD1D3, 0x9B9B9B, 0x2E3037, 0x000000, 0xF33B1F, 0xFF6E00,
                                         0xF9BD10, 0x98CD46, 0x00D7D1, 0x0097F0, 0x8B6DC2, 0xFF9B9E};

int positionOf(const std::vector<int> &palette, int colour)
{
    const auto it = std::find(palette.begin(), palette.end(), colour);
    return it == palette.end() ? 0 : int(it - palette.begin());
}

} // namespace

VyoColorSector::VyoColorSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent)
    : SectorWidget(outerRadius, innerRadius, radius, scale, parent)
    , m_palette(kRingPalette)
    , m_fontWidgetPalette(kPickerPalette)
{
    // Set before buildItems, which checks the item bearing this index.
    m_pickedIndex = 1;
    buildMask();
    buildItems();
}

int VyoColorSector::color() const
{
    return m_palette[size_t(m_pickedIndex)];
}

// The translation goes through the colour value: picker index 1 is 0x9B9B9B, which sits at 6 in
// the ring, and toFontWidgetIndex(6) leads back to 1.
int VyoColorSector::fromFontWidgetIndex(int n) const
{
    if (n < 0 || n >= int(m_fontWidgetPalette.size()))
        return 0;
    return positionOf(m_palette, m_fontWidgetPalette[size_t(n)]);
}

int VyoColorSector::toFontWidgetIndex(int n) const
{
    if (n < 0 || n >= int(m_palette.size()))
        return 0;
    return positionOf(m_fontWidgetPalette, m_palette[size_t(n)]);
}

void VyoColorSector::buildMask()
{
    // In degrees, 450 being 90 after a full turn. With 2 degrees of margin at both ends the sweep
    // is 139 folded and 274 extended.
    m_startAngle = m_extended ? 180 : 315;
    m_endAngle = 450;
    const QRegion ring = SectorPattern::ellipse(this, int(m_outerRadius + 4), int(2 * m_outerRadius + 8))
        - SectorPattern::ellipse(this, int(m_innerRadius - 4), int(2 * m_innerRadius - 8));
    SectorPattern::setPieMask(this, ring, rect(), m_startAngle - 2, m_endAngle - m_startAngle + 4);
}

QString VyoColorSector::moreImage() const
{
    if (m_extended)
        return QStringLiteral(":/images/CircleBar/font/more_fold.svg");
    if (m_pickedIndex < 5)
        return QStringLiteral(":/images/CircleBar/font/more.png");
    return QStringLiteral(":/images/CircleBar/font/more_%1.png").arg(m_pickedIndex + 1);
}

void VyoColorSector::buildItems()
{
    const int count = m_extended ? 13 : 6;
    const int moreIndex = count - 1;
    double step = -266.0 / 13;
    // One step back, because the loop advances before it builds: item 0 starts at 85, item 1 at
    // about 64.5 and the folded more item at about -17.3.
    double a = 85 - step;
    for (int i = 0; i < count; ++i) {
        // The fold item is one degree narrower than the colours: it starts at about -159.5 and
        // ends at -179.
        if (i == 12)
            step += 1;
        a += step;
        if (i == moreIndex) {
            m_moreItem = makeItem(i, a, step, 18, moreImage(), moreImage());
            connect(m_moreItem, &VyoSectorToolButton::clicked, this, &VyoColorSector::changeExtendStatus);
            continue;
        }
        VyoSectorToolButton *item =
            addItem(i, a, step, 18, QStringLiteral(":/images/CircleBar/font/color_%1.svg").arg(i + 1),
                    QStringLiteral(":/images/CircleBar/font/color_check_%1.svg").arg(i + 1));
        connect(item, &VyoSectorToolButton::clicked, this, &VyoColorSector::selectChanged);
    }
}

void VyoColorSector::selectIndex(int n)
{
    clickIndex(n);
}

void VyoColorSector::selectChanged(bool clicked)
{
    if (!clicked)
        return;
    const int index = SectorPattern::itemIndex(sender());
    if (index < 0 || index >= int(m_palette.size()))
        return;
    // Stored before colorChange goes out, since listeners read the new colour through color().
    m_pickedIndex = index;
    emit track(QStringLiteral("圆盘"), QStringLiteral("画笔"), QColor(QRgb(m_palette[size_t(index)])).name().toUpper());
    // Picking one of the first five puts the plain image back on the more item, which may still
    // show the number of a colour from the extended ring.
    if (!m_extended && m_pickedIndex < 5 && m_moreItem)
        m_moreItem->setImage(QStringList{moreImage(), moreImage()});
    emit colorChange();
    // The delay lets the click loop over m_items finish before init empties that list.
    if (m_extended)
        QTimer::singleShot(10, this, &VyoColorSector::changeExtendStatus);
}

void VyoColorSector::changeExtendStatus()
{
    m_extended = !m_extended;
    init();
    emit updateUI();
}

void VyoColorSector::init()
{
    // init runs from a signal of the more or fold item: the old items go
    // only once their emissions have returned.
    const QList<VyoSectorToolButton *> old = m_items + QList<VyoSectorToolButton *>{m_moreItem};
    for (VyoSectorToolButton *item : old) {
        if (!item)
            continue;
        // Deletion waits for the event loop, so the old item is cut off now to keep a late signal
        // from reaching the rebuilt ring.
        item->disconnect(this);
        item->deleteLater();
    }
    m_moreItem = nullptr;
    m_items.clear();
    // makeItem only adds to the path; without the reset, areas of the previous form would still
    // count as hits.
    m_hitPath = QPainterPath();
    buildMask();
    buildItems();
    update();
}

void VyoColorSector::paintEvent(QPaintEvent *)
{
    paintSector({m_extended ? QStringLiteral(":/images/CircleBar/font/fontColorExtend_circle.svg")
                            : QStringLiteral(":/images/CircleBar/font/fontColor_circle.svg")});
    if (!m_moreItem)
        return;
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    m_moreItem->paint(&painter);
}

void VyoColorSector::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = SectorPattern::centred(this, event->pos());
    // A release on the more item also reaches the colours as a miss. selectChanged ignores that,
    // and the rebuild checks the picked colour again if it is on show.
    releaseOnItems(p);
    if (m_moreItem && m_moreItem->contains(p) && !m_moved)
        m_moreItem->click(true);
    update();
    QWidget::mouseReleaseEvent(event);
}
