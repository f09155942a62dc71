/*
 * Lets a drag span a frame between two corners. startPoint sets the first corner and addPoints
 * moves the second to the newest sample; both go through updateView, which hands the corners to
 * the view and widens the item's bounding rectangle. updateGeometry records the origin and starts
 * the view's movie. Without a graphics item or a matching view the corners still change, but
 * nothing is shown.
 */
#include "ItemDataTaskGood.h"

#include <QDataStream>
#include <QGraphicsItem>

namespace VyoPainterBase {

namespace {

const QPointF kClickStep(1.0, 1.0);

} // namespace

ItemDataTaskGood::ItemDataTaskGood(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                   const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::TaskGood);
}

void ItemDataTaskGood::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue() << getFillColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataTaskGood::updateGeometry()
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<View>();
    if (graphics && view) {
        setOrigin(graphics->boundingRect().topLeft());
        view->startMovie();
    }
    BaseItemData::updateGeometry();
}

QVector<VyoXTabletPoint> ItemDataTaskGood::getPoints() const
{
    return samplesAt({m_startPoint, m_endPoint});
}

void ItemDataTaskGood::startPoint(const VyoXTabletPoint &sample)
{
    setModified(false);
    if (!isValidSample(sample))
        return;
    m_startPoint = sample.pos();
    m_endPoint = m_startPoint + kClickStep;
    updateView();
}

void ItemDataTaskGood::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    setModified(false);
    if (samples.isEmpty() || !isValidSample(samples.last()))
        return;
    m_endPoint = samples.last().pos();
    // A drag back onto the start would leave a frame without size, so the end moves out one unit
    // on both axes: a start of (10, 10) gives an end of (11, 11).
    if (isSamePoint(m_startPoint, m_endPoint))
        m_endPoint = m_startPoint + kClickStep;
    updateView();
}

void ItemDataTaskGood::updateView()
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<View>();
    if (!graphics || !view)
        return;
    // Must be read before setGeometry, so that the union below still covers the area a shrinking
    // frame has left.
    const QRectF before = graphics->boundingRect();
    view->setGeometry(m_startPoint, m_endPoint);
    setBoundingRect(getBoundingRect().united(before).united(graphics->boundingRect()));
}

} // namespace VyoPainterBase
