#pragma once

#include "VyoPainterBase/datatype/BezierStrokeParam.h"
#include "VyoPainterBase/model/itemData/ItemDataLine.h"

#include <QHash>
#include <QMap>
#include <QPolygonF>

#include <memory>

namespace VyoPainterBase {

class DistancePressureBuilder;
// A stroke of a board that asks for distance-pressure strokes (item types 0
// and 10): a dashed one is drawn along its centre line with the item's pen;
// a solid one feeds its samples to its outline builder and fills the pieces
// the builder hands back. The eraser cuts it into new strokes.
class ItemDataDistancePressureLine : public ItemDataLine
{
    Q_OBJECT

public:
    // What the stroke asks of its view besides its outline: the finished
    // outline polygons, the pieces drawn as paths, the pending segment and,
    // for a dashed stroke, the centre line.
    class View
    {
    public:
        // Replaces the polygon at the position, or appends it at the end.
        virtual void setPolygon(int position, const QPolygonF &polygon) = 0;
        virtual void truncatePolygons(int count) = 0;
        // Filled, or stroked with the item's pen when the flag is off.
        virtual void setOutlineShape(int index, const QPainterPath &path, bool filled) = 0;
        virtual void clearOutline() = 0;
        virtual void setPendingPath(const QPainterPath &path) = 0;
        virtual QPainterPath getPendingPath() const = 0;
        virtual void setCentrePath(const QPainterPath &path) = 0;

    protected:
        ~View() = default;
    };

    ItemDataDistancePressureLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                 const QVector<qreal> &dashPattern);
    ~ItemDataDistancePressureLine() override;

    // True until the first live-segment preview.
    bool isEmpty() const override { return !m_previewed; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<VyoXTabletPoint> getPoints() const override { return m_points; }
    void addPoint(const VyoXTabletPoint &sample) override;
    // Nothing while Shift is held: the stroke pauses.
    QVector<VyoXTabletPoint> filterPoint(const VyoXTabletPoint &sample, int modifiers) override;
    void setLineWidth(int width) override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;
    // The builder's deliveries.
    void truncateOutline(unsigned index) override;
    void addOutlinePolygon(int index, const QVector<QPointF> &polygon, double widthScale) override;
    void addOutlinePath(int index, double widthScale, bool flag, const QPainterPath &path) override;

    void setBezierParam(const BezierStrokeParam &param) { m_strokeParam = param; }
    BezierStrokeParam getBezierParam() const { return m_strokeParam; }
    int boardPageWidth() const;
    // The width scale the builder gave the piece of a sample, 0 when none.
    float segmentWidthScale(int index) const { return m_segmentWidthScales.value(index, 0.0f); }
    int outlineSegmentCount() const { return m_outlineSegments.size(); }

private:
    struct OutlineSegment
    {
        int index;
        QPolygonF polygon;
    };
    struct OutlineShape
    {
        int index;
        QPainterPath path;
        bool flag;
    };

    void rebuildCentrePath();
    void rebuildDashedPath();
    void rebuildOutline();
    // The builder's configuration from the stroke parameters at a width.
    void configureBuilder(bool rebuild);
    void feedBuilder(int first);
    void updateView(bool keepPosition, const QPainterPath &pendingPath);
    void noteOutlineDelivery(const QRectF &dirty);
    ItemDataDistancePressureLine *makePiece(QPointer<BoardControl> controller,
                                            const QVector<VyoXTabletPoint> &samples, float widthScale) const;
    QVector<QVector<VyoXTabletPoint>> pressureRuns(const QVector<VyoXTabletPoint> &samples,
                                                   const QPainterPath &eraserPath, QVector<float> &scales,
                                                   bool &firstInside) const;

    QVector<OutlineSegment> m_outlineSegments;
    QMap<int, OutlineShape> m_outlineShapes;
    QHash<int, float> m_segmentWidthScales;
    BezierStrokeParam m_strokeParam;
    std::unique_ptr<DistancePressureBuilder> m_builder;
    QVector<VyoXTabletPoint> m_points;
    bool m_previewed = false;
    // An invalid sample ends the stroke: nothing after it is taken.
    bool m_stopped = false;
    QPainterPath m_centrePath;
    QRectF m_outlineRect;
};

} // namespace VyoPainterBase
