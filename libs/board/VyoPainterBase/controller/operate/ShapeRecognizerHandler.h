#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include "ShapeSense/ShapeRecognizer.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector>

#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class BoardControl;
class VyoPainter;

// Turns a freehand stroke held still into a clean line, rectangle, ellipse or
// circle, or triangle: once the pen has stayed within the shake range for
// the time-out, the stroke is rendered for the recogniser, its answer tidied
// (right angles, squares, circles, isosceles, equilateral and right
// triangles), the stroke ended and replaced by the shape, and the controller
// told that the rest of the gesture drags the shape. One per pen gesture,
// which owns it.
// The hold is timed by the board's clock. Interface thread only.
class ShapeRecognizerHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr double kDefaultShakeRange = 2.1;
    static constexpr int kDefaultTimeoutMs = 500;
    // The margin around the stroke in the rendered picture, split on both sides.
    static constexpr int kImageMargin = 100;

    ShapeRecognizerHandler(VyoPainter *view, BoardControl *controller);
    ~ShapeRecognizerHandler() override;

    void setCurrentStroke(BaseItemData *stroke, const VyoXUuid &shapeId, const VyoXUuid &commandId);
    // The pen's newest board position: a move of the shake range or more
    // from the last such move starts the hold anew.
    void distanceFromStart(const QPointF &position);
    // Pen-up, or recognised: nothing more to recognise.
    void stopTimer();
    bool isTiming() const { return m_timing; }
    double shakeRange() const { return m_shakeRange; }
    int timeoutMs() const { return m_timeoutMs; }

    // The recogniser's stroke picture: the stroke's outline at the line width,
    // white on black, kImageMargin / 2 around its bounding box. False without
    // a stroke of two valid samples or past the size bound.
    bool renderStrokeImage(unsigned int lineWidth, unsigned int &height, unsigned int &width, unsigned char *&pixels,
                           unsigned int &bytesPerLine, int &left, int &top, bool &closed);
    void log(const std::string &text);

    static void adjustRectangle(ShapeRecognition::ShapeRecoResult &result);
    static void adjustEllipse(ShapeRecognition::ShapeRecoResult &result);
    static void adjustTriangle(const QPointF &pt1, const QPointF &pt2, const QPointF &pt3, QPointF &out1,
                               QPointF &out2, QPointF &out3);
    static void makeIsosceles(const QPointF &vertex, const QPointF &a, const QPointF &b, QPointF &outA, QPointF &outB);
    static void rotateToAngle(const QPointF &vertex, const QPointF &a, const QPointF &b, double halfDifference,
                              bool opening, QPointF &outA, QPointF &outB);
    static QPointF rotatePoint(const QPointF &centre, const QPointF &point, double degrees);

private slots:
    void onTimer();

private:
    void restartTimer();
    // The key points and item type of the recognised shape; false for a
    // kind the board does not draw.
    static bool shapePoints(ShapeRecognition::ShapeType type, ShapeRecognition::ShapeRecoResult &result,
                            QVector<QPointF> &points, int &itemType);
    void replaceStroke(BaseItemData *stroke, int itemType, const QVector<QPointF> &points);
    double maxStrokeSide() const;

    std::shared_ptr<ShapeRecognition::DataProvider> m_provider;
    std::shared_ptr<ShapeRecognition::DataReleaser> m_releaser;
    std::shared_ptr<ShapeRecognition::Logger> m_logger;
    ShapeRecognition::ShapeRecognizer m_recognizer;
    double m_shakeRange = kDefaultShakeRange;
    int m_timeoutMs = kDefaultTimeoutMs;
    // Each restart of the hold makes the waits before it stale.
    quint64 m_holdGeneration = 0;
    bool m_timing = false;
    QPointer<BaseItemData> m_stroke;
    QPointer<VyoPainter> m_view;
    VyoXUuid m_shapeId;
    VyoXUuid m_commandId;
    QPointer<BoardControl> m_controller;
};

} // namespace VyoPainterBase
