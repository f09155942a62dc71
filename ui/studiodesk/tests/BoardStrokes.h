#pragma once

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "touch/VyoXGesturePoint.h"

#include "capture/CSaTrack.h"

#include <QGraphicsItem>
#include <QSignalSpy>
#include <QStringList>

#include <algorithm>

// Drawing on a studio-sized board as its drawing gestures deliver a stroke,
// and what the drawing tool bars report of it.
namespace BoardStrokes {

// The tool types of the "DrawingTool" events a spy on CSaTrack::trackSignal saw.
inline QStringList drawingTools(const QSignalSpy &events)
{
    QStringList names;
    for (const QList<QVariant> &event : events) {
        if (event.at(0).toString() == QLatin1String("DrawingTool"))
            names << event.at(1).value<EVENTPARAMS>().value(QStringLiteral("tool_type")).toString();
    }
    return names;
}

inline void stroke(VyoPainterBase::VyoGraphicsViewBase &view)
{
    const QList<QPointF> points{{300, 300}, {400, 320}, {500, 360}, {600, 400}};
    for (int i = 0; i < points.size(); ++i) {
        const auto status = i == 0 ? VyoXGesturePoint::Start
                                   : (i == points.size() - 1 ? VyoXGesturePoint::End : VyoXGesturePoint::Move);
        const QPointF global = view.viewport()->mapToGlobal(view.mapFromScene(points.at(i)));
        VyoXGesturePoint point(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
        point.setDeviceType(VyoXGesturePoint::Mouse);
        view.drawGeometry(point);
    }
}

// Deleted items stay in the scene, hidden, for their undo.
inline int shownItems(const VyoPainterBase::VyoGraphicsViewBase &view)
{
    const QList<QGraphicsItem *> items = view.items();
    return int(std::count_if(items.begin(), items.end(), [](QGraphicsItem *item) { return item->isVisible(); }));
}

} // namespace BoardStrokes
