#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QString>
#include <QtTest>

// Helpers of the clip timeline's tests: pieces, waveform pictures and mouse
// gestures sent to a view's viewport at scene points.
namespace TimelineFixture {

inline SegmentData piece(const QString &id, qint64 start, qint64 end, const QString &mediaFile = QStringLiteral("a.mp4"))
{
    SegmentData data = SegmentData::recorded(id, mediaFile, end, QString());
    data.start = start;
    data.normalStart = start;
    return data;
}

inline SegmentData trimmed(SegmentData data, qint64 normalStart, qint64 normalEnd)
{
    data.normalStart = normalStart;
    data.normalEnd = normalEnd;
    data.state = SegmentData::Trimmed;
    return data;
}

// A waveform: a blue band in the middle on white, saved as PNG at path.
inline bool writeWave(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (int x = 0; x < width; ++x)
        image.setPixelColor(x, height / 2, QColor(66, 87, 255));
    return image.save(path, "PNG");
}

inline QPoint viewPoint(QGraphicsView *view, const QPointF &scenePos)
{
    return view->mapFromScene(scenePos);
}

inline void press(QGraphicsView *view, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(view->viewport(), button, Qt::NoModifier, viewPoint(view, at));
}

// A move with the left button held (QTest's own move goes through the cursor).
inline void move(QGraphicsView *view, const QPointF &to)
{
    const QPoint at = viewPoint(view, to);
    QMouseEvent event(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

inline void release(QGraphicsView *view, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(view->viewport(), button, Qt::NoModifier, viewPoint(view, at));
}

inline void drag(QGraphicsView *view, const QPointF &from, const QPointF &to)
{
    press(view, from);
    move(view, (from + to) / 2);
    move(view, to);
    release(view, to);
}

} // namespace TimelineFixture
