/*
 * Draws the rotation marker: an icon centred on the item's origin and a label with the angle at
 * its upper right. setAngle stores the angle and rebuilds both rectangles, while boundingRect and
 * paint only read them, so nothing is drawn until it or updateRects has run. moveTo places the
 * item and cancels the zoom.
 */
#include "VyoViewRotateView.h"

#include "VyoPainterBase/interface/VyoPainter.h"

#include <QPainter>

namespace VyoPainterBase {

namespace {

const char *const kIconFile = ":/images/blackboard/rotatingbutton.svg";
const QColor kLabelFill(0x6D, 0x6D, 0x6D);
const double kLabelHeight = 18.0;
// A label of three digits from this angle on.
const double kWideFrom = 100.0;
const double kNarrowLabel = 28.0;
const double kWideLabel = 39.0;

} // namespace

VyoViewRotateView::VyoViewRotateView(QPointer<VyoPainter> view)
    : m_view(std::move(view))
    , m_icon(QString::fromLatin1(kIconFile))
{
    setZValue(kZValue);
}

VyoViewRotateView::~VyoViewRotateView() = default;

void VyoViewRotateView::setAngle(double angle)
{
    prepareGeometryChange();
    m_angle = angle;
    // Comes after m_angle is set, because the angle decides the label width: 28 at 45 degrees, 39
    // at 120.
    updateRects();
}

void VyoViewRotateView::moveTo(double x, double y)
{
    const double zoom = m_view ? m_view->getXScale() : 1.0;
    setScale(zoom > 0 ? 1.0 / zoom : 1.0);
    m_position = QPointF(x, y);
    setPos(m_position);
}

QRectF VyoViewRotateView::updateRects()
{
    const double half = kIconSize / 2;
    m_iconRect = QRectF(-half, -half, kIconSize, kIconSize);
    m_labelRect = labelRectFor(m_iconRect);
    // With an icon of 32 the label starts at (16, -32), and with the narrow label the union runs
    // from (-16, -32) to (44, 16).
    return QRectF().united(m_iconRect).united(m_labelRect);
}

QRectF VyoViewRotateView::labelRectFor(const QRectF &iconRect) const
{
    const QPointF corner = iconRect.topRight();
    return QRectF(corner.x(), corner.y() - kIconSize / 2, m_angle < kWideFrom ? kNarrowLabel : kWideLabel,
                  kLabelHeight);
}

QString VyoViewRotateView::angleText() const
{
    return QString::number(m_angle, 'f', 0) + QChar(0x00B0);
}

QRectF VyoViewRotateView::boundingRect() const
{
    return QRectF().united(m_iconRect).united(m_labelRect);
}

void VyoViewRotateView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_iconRect.isNull())
        return;
    m_icon.render(painter, m_iconRect);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(kLabelFill);
    painter->drawRoundedRect(m_labelRect, 2, 2);
    painter->restore();
    // Drawn after the restore, as the NoPen set above would leave the text invisible.
    painter->drawText(m_labelRect, Qt::AlignCenter, angleText());
}

} // namespace VyoPainterBase
