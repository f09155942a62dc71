#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"
#include "VyoPainterBase/model/utils/MouseMovePointSampler.h"

#include <QColor>
#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class CommandDraw;
class OperateDataDraw;
class OperateDataRecoDragScal;
class ShapeRecognizerHandler;
class VyoPainter;

// One drawing gesture (operate type 1): press, moves and release become one
// begin command, point commands and one end command under one command id.
// Rectangles, ellipses and stamps snap to squares, circles to their smaller
// side, straight lines with Shift to 45 degrees; a stroke with Shift held
// shows a straight segment and sends it on release of Shift; pen samples
// are thinned by time on boards of distance-pressure strokes.
class OperateDraw : public BaseOperate
{
    Q_OBJECT

public:
    // Samples closer in time than this (ms) are dropped by the thinning.
    static constexpr quint32 kThinningMs = 17;

    // The pen must leave the first position after recognition by more than
    // this before the shape follows it.
    static constexpr double kDragStart = 5.0;

    OperateDraw(const OperateParams &params, int option, BoardControl *controller);
    ~OperateDraw() override;

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    std::shared_ptr<CommandDraw> makeDraw();
    void send(const std::shared_ptr<CommandDraw> &command, const OperateDataDraw &record, bool live);
    QVector<VyoXTabletPoint> collectPoints(const OperateDataDraw &record, int recordModifiers, bool final);
    QVector<VyoXTabletPoint> strokePreview(const VyoXTabletPoint &sample, bool pen);
    QVector<VyoXTabletPoint> thinByTime(const QVector<VyoXTabletPoint> &samples);
    QPointF squarePoint(const QPointF &point) const;
    QPointF snappedLinePoint(const QPointF &point) const;
    void stopAcceleration();
    void markerStep(int stage);
    void reportLargeStroke();
    void armRecognizer(VyoPainter *view);
    void dragShape(const QPointF &pen);
    void endShapeDrag();
    void runDrag(int stage, BaseItemData *shape, const std::function<void(OperateDataRecoDragScal &)> &fill);
    void trackEvent(int type, const QMap<QString, QVariant> &values);
    BaseItemData *item();
    bool isDistancePressureBoard() const;
    bool isStroke() const;

    int m_savedModifiers = 0;
    QPointF m_startPoint;
    int m_itemType = 0;
    VyoXUuid m_itemId;
    int m_zValue = 0;
    int m_width = 0;
    QColor m_color;
    QVector<qreal> m_dashPattern;
    QString m_text;
    QPointer<BaseItemData> m_item;
    quint32 m_lastKeptTime = 0;
    VyoXTabletPoint m_lastPlainSample;
    // Goes with the gesture: a stroke's recogniser is of no use after it.
    std::unique_ptr<ShapeRecognizerHandler> m_recognizer;
    // The start of a straight segment drawn with Shift, in device pixels.
    MouseMovePointSampler m_sampler;
    // The recognised shape's drag: the first pen position after recognition,
    // the anchor the scale is measured from (a line's end follows the pen).
    QPointF m_dragReference;
    bool m_dragArmed = false;
    double m_lastScale = 0.0;
    bool m_dragStarted = false;
    QPointF m_dragAnchor;
    OperateParams m_dragParams;
    // Under this id the controller lists the stroke once recognised.
    VyoXUuid m_recognitionId;
    // The same for every gesture: the marker operation is one for the board.
    OperateParams m_markerParams = OperateParams(0);
    bool m_speedUp = false;
};

} // namespace VyoPainterBase
