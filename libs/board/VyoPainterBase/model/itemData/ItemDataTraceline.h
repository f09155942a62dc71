#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

#include <memory>

namespace VyoPainterBase {

class ICurveGenerator;
// The plain freehand pen stroke (item type 0): its samples are smoothed into
// a curve while they arrive, the finished path is built once, the eraser
// splits it into new strokes, and its record stores the input points.
// Interface thread only.
class ItemDataTraceline : public ItemDataLine
{
    Q_OBJECT

public:
    // What the stroke asks of its view besides its outline and paths.
    class View
    {
    public:
        virtual QPainterPath getBodyPath() const = 0;
        virtual void setDashedMode(int mode) = 0;
        // The hit outline: the path stroked at the width.
        virtual void setShapeSource(const QPainterPath &path, double width) = 0;

    protected:
        ~View() = default;
    };

    ItemDataTraceline(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                      const QVector<qreal> &dashPattern);
    ~ItemDataTraceline() override;

    // True until the first straight-segment preview.
    bool isEmpty() const override { return !m_previewMade; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<ContourPointPair> getContourPoints() const override { return {}; }
    QVector<VyoXTabletPoint> getPoints() const override;
    // A live straight segment from the last stored point to the sample; the
    // sample is not stored.
    void addPoint(const VyoXTabletPoint &sample) override;
    // Nothing while Shift is held; afterwards a previewed segment is sent as
    // points dense at both ends, so the smoothing keeps it straight.
    QVector<VyoXTabletPoint> filterPoint(const VyoXTabletPoint &sample, int modifiers) override;
    void setLineWidth(int width) override;
    // An invalid first sample leaves the stroke unstarted for good.
    void startPoint(const VyoXTabletPoint &sample) override;
    void restartPoints() override;
    // An invalid sample freezes the stroke: it takes nothing more and is
    // never finished.
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    // Straight segments between the control points instead of curves; set
    // before the first sample.
    void setStraightSegments(bool straight);
    bool hasStraightSegments() const { return m_straightSegments; }
    void setSmoothing(bool smoothing);
    bool isSmoothing() const;
    void refreshView();
    // A new stroke like this one through the points, or null.
    ItemDataTraceline *createPiece(QPointer<BoardControl> controller, const QVector<QPointF> &points,
                                   bool smoothing) const;
    bool allPointsCoincide() const;
    QPainterPath getTracePath() const { return m_path; }

private:
    QRectF liveBounds(const QPainterPath &live) const;
    static VyoXTabletPoint madeSample(const QPointF &position);

    bool m_started = false;
    bool m_previewMade = false;
    bool m_segmentPending = false;
    int m_dashedMode = 0;
    bool m_straightSegments = false;
    QPainterPath m_path;
    std::unique_ptr<ICurveGenerator> m_generator;
};

} // namespace VyoPainterBase
