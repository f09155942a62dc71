/*
 * Turns pen samples into a stroke whose width follows pressure. Samples pass through startPoint,
 * then addPoints in batches, then addPoint for the tip; each feeds the outline builder, which
 * holds the sole copy of the samples, and pushes its path and polygons to the view. updateGeometry
 * then settles the hit shape, the origin and the cache. Two flags steer this: m_valid gates every
 * step after the start, and m_hasEndPoint decides whether the stroke counts as empty. Changing the
 * width replays the samples into a new builder.
 */
#include "ItemDataPressureLine.h"

#include "VyoPainterBase/model/itemData/BoardOutlineView.h"
#include "VyoPainterBase/model/utils/UtilsPressureLine.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Samples further apart than this in x or y are logged.
const double kJumpLogged = 50.0;

// The centre line through the samples: quadratic pieces through their
// midpoints.
QPainterPath centreLine(const QVector<VyoXTabletPoint> &samples)
{
    QPainterPath path;
    const int count = samples.size();
    if (count == 0)
        return path;
    path.moveTo(samples.first().pos());
    // With two samples the control point lies on the start, so the curve is a straight segment.
    if (count == 2) {
        path.quadTo(samples.at(0).pos(), samples.at(1).pos());
        return path;
    }
    // Each sample but the last serves as a control point and the curve joins halfway to the next
    // one. Samples at x 0, 10 and 20 give a piece ending at 5, then one bent by 10 and ending at
    // 20.
    for (int index = 1; index < count; ++index) {
        const QPointF control = samples.at(index - 1).pos();
        if (index == count - 1)
            path.quadTo(control, samples.at(index).pos());
        else
            path.quadTo(control, (control + samples.at(index).pos()) / 2.0);
    }
    return path;
}

} // namespace

static_assert(ItemDataPressureLine::kEraseStep == UtilsPressureLine::kCommitDistance,
              "the eraser walks a pressure stroke in the builder's steps");

ItemDataPressureLine::ItemDataPressureLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                                           const QColor &color, const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
    , m_outline(new UtilsPressureLine)
{
    makeView(ViewKind::PressureLine);
}

ItemDataPressureLine::~ItemDataPressureLine()
{
    // QPointer only watches the object, so the builder has to be deleted by hand here and wherever
    // it is replaced.
    delete m_outline.data();
}

void ItemDataPressureLine::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    const QVector<VyoXTabletPoint> samples = getPoints();
    // The samples keep the coordinates they were drawn in; a later move shows only in pos(). With
    // an origin of 100 and a position of 130, 30 is added to each written x.
    const QPointF offset = pos() - getOrigin();
    // The written count and the loop use the same range, so exactly as many x, y, pressure triples
    // follow as the count announces.
    const PointRange range = recordPointRange(samples.size());
    out << quint8(getLineWidth()) << getLineColorValue() << qint16(range.count);
    for (int index = range.first; index < range.first + range.count; ++index) {
        const VyoXTabletPoint &sample = samples.at(index);
        const QPointF point = sample.pos() + offset;
        out << float(normalizeX(point.x(), pageWidth)) << float(normalizeY(point.y(), boardHeight))
            << float(sample.pressure());
    }
}

void ItemDataPressureLine::updateGeometry()
{
    // The modified flag set at the end makes a second call return here, until something clears the
    // flag.
    if (!m_valid || isModified())
        return;
    const QPainterPath centre = centreLine(m_outline->samples());
    QRectF changed;
    m_outline->buildOutline(changed);
    updateView();
    setBoundingRect(getBoundingRect().united(changed));
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<View>();
    if (outline && view) {
        view->setOutlinePath(m_outline->getPath());
        // The hit shape is the plain centre line stroked 12 wider than the pen, so a width of 4 is
        // hit as 16; pressure plays no part in it.
        outline->setShapePath(strokePath(centre, getLineWidth() + 12.0));
        outline->setBoundingRect(m_outline->getRect());
    }
    // writeData subtracts this origin from pos() to find how far the stroke has moved.
    setOrigin(centre.controlPointRect().topLeft());
    if (QGraphicsItem *item = getGraphicsItem())
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache, item->sceneBoundingRect().size().toSize());
    setModified(true);
}

QList<QPointer<BaseItemData>> ItemDataPressureLine::eraseByPath(QPointer<BoardControl> controller,
                                                                const QPainterPath &eraserPath, bool &erased)
{
    return cutByEraser(controller, eraserPath, kEraseStep, true, erased);
}

QVector<VyoXTabletPoint> ItemDataPressureLine::getPoints() const
{
    return m_outline ? m_outline->samples() : QVector<VyoXTabletPoint>();
}

void ItemDataPressureLine::addPoint(const VyoXTabletPoint &sample)
{
    if (!m_valid || !isValidSample(sample))
        return;
    // Until this flag is set isEmpty() reports true, however many samples addPoints has taken.
    m_hasEndPoint = 1;
    QRectF changed;
    m_outline->finish(sample, changed);
    updateView();
    setBoundingRect(getBoundingRect().united(changed));
}

void ItemDataPressureLine::setLineWidth(int width)
{
    // The base must hold the new width first, because the replay reads it back through
    // getLineWidth() in startPoint.
    BaseItemData::setLineWidth(width);
    rebuildOutline();
    if (getItemView())
        updateView();
}

void ItemDataPressureLine::restartPoints()
{
    // A fresh builder drops all samples, and with m_valid cleared, batches are ignored until
    // startPoint accepts a new first sample.
    delete m_outline.data();
    m_outline = new UtilsPressureLine;
    m_hasEndPoint = 0;
    m_valid = 0;
}

void ItemDataPressureLine::startPoint(const VyoXTabletPoint &sample)
{
    m_valid = isValidSample(sample);
    if (!m_valid)
        return;
    m_outline->setPenWidth(getLineWidth());
    QRectF changed;
    m_outline->addPoint(sample, changed);
    updateView();
    setBoundingRect(getBoundingRect().united(changed));
}

void ItemDataPressureLine::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty() || !m_valid)
        return;
    // The last stored sample is needed so that the jump between two batches is checked as well.
    const QVector<VyoXTabletPoint> previousSamples = m_outline->samples();
    VyoXTabletPoint previous = previousSamples.isEmpty() ? VyoXTabletPoint() : previousSamples.last();
    for (const VyoXTabletPoint &sample : samples) {
        // The whole batch is checked before the builder sees any of it, so a bad sample in the
        // middle leaves no half-added batch behind.
        if (!isValidSample(sample)) {
            m_valid = 0;
            return;
        }
        // Each axis is tested alone and exactly 50 passes: a step of 40 by 40, about 57 long, is
        // not logged, while 51 in x is.
        if (std::abs(sample.x() - previous.x()) > kJumpLogged || std::abs(sample.y() - previous.y()) > kJumpLogged)
            qInfo() << "exception draw point : previousPt" << previous.globalPos() << previous.pos() << "current pt "
                    << sample.globalPos() << sample.pos() << bool(m_hasEndPoint);
        previous = sample;
    }
    QRectF changed;
    m_outline->addPoints(samples, changed);
    updateView();
    setBoundingRect(getBoundingRect().united(changed));
}

void ItemDataPressureLine::updateView()
{
    auto *outline = viewAs<BoardOutlineView>();
    auto *view = viewAs<View>();
    if (!outline || !view)
        return;
    view->setOutlinePath(m_outline->getPath());
    view->setPolygons(m_outline->pieces());
    outline->setBoundingRect(m_outline->getRect());
}

void ItemDataPressureLine::rebuildOutline()
{
    // The samples live in the builder, so they must be copied out before it is deleted. The first
    // is taken off the list for startPoint, which keeps addPoints from adding it twice.
    QVector<VyoXTabletPoint> samples = getPoints();
    delete m_outline.data();
    m_outline = new UtilsPressureLine;
    if (samples.isEmpty())
        return;
    startPoint(samples.takeFirst());
    addPoints(samples);
    updateGeometry();
}

ItemDataLine *ItemDataPressureLine::newPiece(const VyoXUuid &id, int zValue) const
{
    // A piece takes over the look of this stroke but none of its samples; the caller supplies the
    // id and the stacking order.
    return new ItemDataPressureLine(getItemType(), id, zValue, getLineWidth(), getLineColor(), getDashPattern());
}

} // namespace VyoPainterBase
