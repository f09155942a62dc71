#pragma once

#include "VyoPainterBase/model/itemData/ContourPointPair.h"
#include "VyoPainterBase/model/operate/OperateParams.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QGraphicsObject>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QVector>

class VyoViewAnchorTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class ItemDataShapeGroup;
class OperateDataChangeSize;
class VyoController;
class BoardWidgetFace;
class VyoGraphicsScene;
class VyoViewRotateView;

// The resize handles of a single selected entry (an item or a recognised
// shape): one square, constant on screen, on each corner of its contour,
// and the rotate button above the frame. Corner drags become resize records;
// a drag of the button turns the entry about its centre, snapped near the
// right angles, with a marker beside the pointer. Never moved: local coordinates are scene coordinates.
// GUI thread only.
class VyoViewAnchor : public QGraphicsObject
{
    Q_OBJECT

public:
    // One above the selection frame.
    static constexpr double kAnchorZValue = 999999999999997.0;
    // Screen pixels.
    static constexpr double kHandleSize = 32.0;

    VyoViewAnchor(VyoGraphicsScene *scene, BoardWidgetFace *view, VyoController *controller);
    ~VyoViewAnchor() override;

    void updateHandles(const QList<QPointer<BaseItemData>> &items, const QRectF &frameRect);
    // The code is 1, 3, 5 or 7 for the four corners, 0 for a shape's.
    bool hitTestHandle(const QPointF &point, int &code) const;
    bool isOnRotateButton(const QPointF &point) const;
    void startResize(const QPointF &point);
    void moveResize(const QPointF &point);
    void endResize(const QPointF &point);

    // The angle follows the pointer around the entry's centre, clockwise on
    // screen increasing; one operation id for the whole drag.
    void startRotate(const QPointF &point);
    void moveRotate(const QPointF &point);
    void endRotate(const QPointF &point);

    // Radians in [0, 2 pi) from the start point to the point around the
    // centre, clockwise on screen; single precision.
    static double dragAngle(const QPointF &start, const QPointF &centre, const QPointF &point);
    // Whole degrees modulo 360, near 0, 90, 180 and 270 onto them.
    static int snapAngle(double degrees);

    QPointer<BaseItemData> currentItem() const { return m_currentItem; }
    QMap<int, QRectF> handleRects() const { return m_handleRects; }
    QRectF rotateButtonRect() const { return m_rotateButtonRect; }
    bool isRotateButtonShown() const { return m_rotateButtonShown; }

    // A corner dragged past the opposite one is put minimum beyond it.
    static QPointF clampDragPoint(const QPointF &point, int handle, const QPointF &opposite, double minimum);
    // A shape's key points with the one of that index moved to the point.
    static QVector<ContourPoint> movedKeyPoints(const QVector<ContourPoint> &keyPoints, int index,
                                                const QPointF &point);

    QRectF boundingRect() const override { return m_anchorRect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    friend class ::VyoViewAnchorTestAccess;

    void clearHandles();
    void layoutHandles();
    void placeRotateButton(const QRectF &frameRect);
    void resizeOperate(const QPointF &point, int stage);
    void resizeShapeGroup(ItemDataShapeGroup *group, const QPointF &point, int stage);
    void addSizeEntry(OperateDataChangeSize &record, const QVector<QPointF> &points) const;
    // The equal-sides marker's record of this resize step.
    void runContourOperate(int stage);
    void trackResize();
    void rotateOperate(const QPointF &point, int stage);
    void showRotateIndicator(int angle, int stage, const QPointF &point);
    void trackRotate();
    double entryRotation() const;
    ItemDataShapeGroup *currentShapeGroup() const;
    double xScale() const;
    double yScale() const;

    OperateParams m_operateId = OperateParams(false);
    OperateParams m_contourOperateId = OperateParams(false);
    QPointer<BaseItemData> m_currentItem;
    QVector<ContourPointPair> m_contourPoints;
    // The item's points when the drag started; every stage scales these.
    QVector<QPointF> m_startPoints;
    // A shape group's key points and offsets when its drag started.
    QVector<ContourPoint> m_shapeKeyPoints;
    double m_shapeOffsetX = 0.0;
    double m_shapeOffsetY = 0.0;
    QPointF m_lastDragPoint;
    QMap<int, QRectF> m_handleRects;
    QRectF m_handlesRect;
    QPointer<VyoGraphicsScene> m_scene;
    BoardFaceLink<BoardWidgetFace> m_view;
    QPointer<VyoController> m_controller;
    int m_currentHandle = -1;
    QPointF m_rotateStartPoint;
    QPointF m_rotateCenter;
    double m_startAngle = 0.0;
    QPointer<VyoViewRotateView> m_rotateView;
    bool m_rotateButtonShown = false;
    QRectF m_rotateButtonRect;
    QRectF m_anchorRect;
};

} // namespace VyoPainterBase
