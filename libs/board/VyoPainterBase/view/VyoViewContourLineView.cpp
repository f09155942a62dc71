/*
 * Draws dimension ticks along the top and right of a target. updateContour stores the rectangle
 * and the tick length in scene units for the current zoom; tickLines and paint then work from
 * those stored values, so updateContour has to run again after the target or the zoom changes.
 */
#include "VyoViewContourLineView.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

#include <QPainter>

namespace VyoPainterBase {

VyoViewContourLineView::VyoViewContourLineView(BaseItemData *target, VyoPainter *view, BoardSceneFace *scene)
    : m_view(view)
    , m_scene(scene)
    , m_target(target)
{
    setZValue(kContourZValue);
}

VyoViewContourLineView::~VyoViewContourLineView() = default;

double VyoViewContourLineView::pixelWidth() const
{
    // Scene units per screen pixel: at scale 2 a pixel is 0.5 units. A missing view or a scale of
    // 0 counts as 1, which avoids dividing by zero.
    const double scale = m_view ? m_view->getXScale() : 1.0;
    return scale > 0 ? 1.0 / scale : 1.0;
}

int VyoViewContourLineView::penWidth() const
{
    return int(pixelWidth());
}

void VyoViewContourLineView::updateContour()
{
    const QRectF old = m_contourRect;
    if (m_target && (m_target->isShapeMember() || m_target->isInShapeGroup()))
        m_target = m_target->getShapeGroup();
    if (m_target) {
        m_tickLength = kTickPixels * pixelWidth();
        prepareGeometryChange();
        // Grows the box up and to the right. At scale 2 the ticks are 9 * 0.5 = 4.5 deep, so a box
        // from (0, 0) to (100, 100) becomes (0, -4.5) to (104.5, 100).
        m_contourRect = m_target->boundingRect().adjusted(0, -m_tickLength, m_tickLength, 0);
    } else {
        prepareGeometryChange();
        m_contourRect = QRectF();
    }
    if (const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr)
        controller->addDirtyRect(old.united(m_contourRect));
}

QVector<QLineF> VyoViewContourLineView::tickLines() const
{
    if (!m_target)
        return {};
    const QRectF &r = m_contourRect;
    const double w = pixelWidth();
    // Half a pixel of inset keeps the strokes inside boundingRect, outside which Qt may not
    // repaint.
    const double h = w / 2;
    const double l = m_tickLength;
    const double widthY = r.top() + h + l / 2;
    const double heightX = r.right() - h - l / 2;
    return {
        QLineF(r.left() + h, r.top() + h, r.left() + h, r.top() + h + l - w),
        QLineF(r.right() - h - l, r.top() + h, r.right() - h - l, r.top() + h + l - w),
        QLineF(r.left() + h, widthY, r.right() - h - l, widthY),
        QLineF(r.right() - h, r.top() + h + l, r.right() - h - l, r.top() + h + l),
        QLineF(r.right() - h, r.bottom() - h, r.right() - h - l, r.bottom() - h),
        QLineF(heightX, r.top() + h + l, heightX, r.bottom() - h),
    };
}

void VyoViewContourLineView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(QStringLiteral("#C3C3C3")), penWidth()));
    painter->drawLines(tickLines());
}

} // namespace VyoPainterBase
