#include "ItemDataChalk.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/view/itemView/ItemViewChalk.h"

#include <QDataStream>
#include <QDateTime>
#include <QLineF>

#include <functional>

namespace VyoPainterBase {

namespace {

// The walk of the eraser along a stroke: the pieces kept so far, the samples
// of the piece being collected, and whether anything was cut.
class ChalkEraseWalk
{
public:
    ChalkEraseWalk(const QPainterPath &eraser, std::function<void(const QVector<VyoXTabletPoint> &)> keepPiece)
        : m_eraser(eraser)
        , m_keepPiece(std::move(keepPiece))
    {
    }

    bool contains(const VyoXTabletPoint &sample) const { return m_eraser.contains(sample.pos()); }
    bool cutAnything() const { return m_cut; }

    void start(const VyoXTabletPoint &first)
    {
        m_inside = contains(first);
        if (m_inside)
            m_cut = true;
        else
            m_piece.append(first);
        m_from = first;
    }

    void step(const VyoXTabletPoint &to)
    {
        const bool inside = contains(to);
        if (QLineF(m_from.pos(), to.pos()).length() > ItemDataChalk::kEraseStep) {
            if (m_inside && segmentInside(m_from.pos(), to.pos())) {
                m_from = to;
                return;
            }
            walkCrossings(to);
        }
        if (inside) {
            m_cut = true;
            closePiece();
        } else {
            m_piece.append(to);
        }
        m_from = to;
        m_inside = inside;
    }

    void finish() { closePiece(); }

private:
    // The whole segment lies under the eraser, probed about once a unit.
    bool segmentInside(const QPointF &from, const QPointF &to) const
    {
        const QLineF segment(from, to);
        const double length = segment.length();
        if (length <= 1.0)
            return m_eraser.contains(from) && m_eraser.contains(to);
        for (int k = 0; k <= length + 1; ++k) {
            if (!m_eraser.contains(segment.pointAt(qBound(0.0, k / length, 1.0))))
                return false;
        }
        return true;
    }

    // Every change between inside and outside along a long segment ends or
    // starts a piece at the crossing.
    void walkCrossings(const VyoXTabletPoint &to)
    {
        bool walkInside = m_inside;
        VyoXTabletPoint from = m_from;
        VyoXTabletPoint crossing;
        while (findCrossing(from, to, walkInside, &crossing)) {
            m_cut = true;
            m_piece.append(crossing);
            if (!walkInside)
                closePiece();
            walkInside = !walkInside;
            from = crossing;
        }
    }

    // The first probe at L, 2L, ... short of the segment's end whose side of
    // the eraser differs from the walk's.
    bool findCrossing(const VyoXTabletPoint &from, const VyoXTabletPoint &to, bool fromInside,
                      VyoXTabletPoint *crossing) const
    {
        const QLineF segment(from.pos(), to.pos());
        const double length = segment.length();
        for (double along = ItemDataChalk::kEraseStep; along < length; along += ItemDataChalk::kEraseStep) {
            const QPointF probe = segment.pointAt(along / length);
            if (m_eraser.contains(probe) == fromInside)
                continue;
            *crossing = VyoXTabletPoint(probe, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
            crossing->setPressure((from.pressure() + to.pressure()) / 2.0);
            return true;
        }
        return false;
    }

    void closePiece()
    {
        if (m_piece.isEmpty())
            return;
        m_keepPiece(m_piece);
        m_piece.clear();
    }

    const QPainterPath &m_eraser;
    std::function<void(const QVector<VyoXTabletPoint> &)> m_keepPiece;
    QVector<VyoXTabletPoint> m_piece;
    VyoXTabletPoint m_from;
    bool m_inside = false;
    bool m_cut = false;
};

} // namespace

ItemDataChalk::ItemDataChalk(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                             const QVector<qreal> &dashPattern)
    : ItemDataLine(itemType, id, zValue, lineWidth, color, dashPattern)
{
    setItemView(new ItemViewChalk(this));
}

void ItemDataChalk::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    out << quint8(getLineWidth()) << getLineColorValue();
    writeDashPattern(out);
    writeScenePoints(out, pageWidth, boardHeight);
}

void ItemDataChalk::updateGeometry()
{
    finishGeometry(m_chalkPath.controlPointRect().topLeft());
}

QList<QPointer<BaseItemData>> ItemDataChalk::eraseByPath(QPointer<VyoController> controller,
                                                         const QPainterPath &eraserPath, bool &erased)
{
    erased = false;
    const QVector<VyoXTabletPoint> samples = getPoints();
    const QGraphicsItem *item = getGraphicsItem();
    if (samples.isEmpty() || eraserPath.isEmpty() || !item || !controller)
        return {};

    // The samples where the board shows them, rotation and moves included.
    const QTransform toScene = item->sceneTransform();
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    QVector<VyoXTabletPoint> mapped;
    mapped.reserve(samples.size());
    for (int index = 0; index < samples.size(); ++index) {
        VyoXTabletPoint sample(toScene.map(samples.at(index).pos()), now, QPointF());
        if (index > 0)
            sample.setPressure(samples.at(index).pressure());
        mapped.append(sample);
    }

    QList<QPointer<BaseItemData>> pieces;
    ChalkEraseWalk walk(eraserPath, [&](const QVector<VyoXTabletPoint> &piece) {
        pieces.append(makePiece(*controller, piece));
    });
    walk.start(mapped.first());
    for (int index = 1; index < mapped.size(); ++index)
        walk.step(mapped.at(index));
    if (!walk.cutAnything())
        return {};
    walk.finish();
    erased = true;
    return pieces;
}

QVector<VyoXTabletPoint> ItemDataChalk::getPoints() const
{
    return samplesAt(m_chalkPoints);
}

void ItemDataChalk::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    updateView(true);
}

void ItemDataChalk::startPoint(const VyoXTabletPoint &sample)
{
    if (!isValidSample(sample))
        return;
    m_chalkPoints = {sample.pos()};
    m_chalkPath = QPainterPath();
    m_chalkPath.moveTo(sample.pos());
    setBoundingRect(getBoundingRect().united(strokePath(m_chalkPath, 2.0 * getLineWidth() + 12).controlPointRect()));
    updateView(false);
}

void ItemDataChalk::addPoints(const QVector<VyoXTabletPoint> &samples)
{
    QVector<QPointF> positions;
    for (const VyoXTabletPoint &sample : samples) {
        if (isValidSample(sample))
            positions.append(sample.pos());
    }
    if (positions.isEmpty())
        return;
    QPainterPath segment;
    if (m_chalkPoints.isEmpty()) {
        m_chalkPath = QPainterPath();
        m_chalkPath.moveTo(positions.first());
        for (int index = 1; index < positions.size(); ++index)
            m_chalkPath.lineTo(positions.at(index));
        segment = m_chalkPath;
    } else {
        segment.moveTo(m_chalkPoints.last());
        for (const QPointF &position : qAsConst(positions)) {
            segment.lineTo(position);
            m_chalkPath.lineTo(position);
        }
    }
    m_chalkPoints += positions;
    setBoundingRect(getBoundingRect().united(strokePath(segment, 2.0 * getLineWidth() + 12).controlPointRect()));
    updateView(false);
}

void ItemDataChalk::updateView(bool keepPosition)
{
    ItemViewChalk *view = chalkView();
    if (!view)
        return;
    if (!keepPosition)
        view->setPos(0, 0);
    view->setBoundingRect(strokePath(m_chalkPath, 2.0 * getLineWidth()).controlPointRect());
    view->setPath(m_chalkPath);
    view->setShapePath(strokePath(m_chalkPath, getLineWidth() + 12.0));
}

ItemViewChalk *ItemDataChalk::chalkView() const
{
    return dynamic_cast<ItemViewChalk *>(getItemView());
}

ItemDataChalk *ItemDataChalk::makePiece(VyoController &controller, const QVector<VyoXTabletPoint> &samples) const
{
    if (samples.isEmpty())
        return nullptr;
    // The samples are in scene coordinates already, so the rotation stays
    // behind.
    auto *piece = new ItemDataChalk(getItemType(), controller.createItemId(), controller.nextTopZValue(),
                                    getLineWidth(), getLineColor(), getDashPattern());
    piece->setElementStatus(getElementStatus());
    piece->startPoint(samples.first());
    piece->addPoints(samples.mid(1));
    piece->updateGeometry();
    return piece;
}

} // namespace VyoPainterBase
