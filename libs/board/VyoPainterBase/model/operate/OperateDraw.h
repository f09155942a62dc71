#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/operate/BaseOperate.h"

#include <QColor>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;
class CommandDraw;
class OperateDataDraw;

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

    OperateDraw(const OperateParams &params, int option, VyoController *controller);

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
    // The same for every gesture: the marker operation is one for the board.
    OperateParams m_markerParams = OperateParams(0);
    bool m_speedUp = false;
};

} // namespace VyoPainterBase
