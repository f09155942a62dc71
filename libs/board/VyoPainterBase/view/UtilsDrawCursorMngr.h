#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPointF>

class QGraphicsView;

#include <functional>

namespace VyoPainterBase {

class CursorLabel;

// One pencil per remote author (user and device) that follows the tip of
// their strokes on the board view and hides one to two seconds after their
// last step. Interface thread only.
class UtilsDrawCursorMngr : public QObject
{
public:
    static constexpr int kHideAfterMs = 1000;
    // Milliseconds since the epoch.
    using Clock = std::function<quint64()>;

    explicit UtilsDrawCursorMngr(QGraphicsView *view);
    ~UtilsDrawCursorMngr() override;

    // Shows the author's pencil with its tip at the scene point.
    void updatePenCursor(const VyoXUuid &id, const QPointF &scenePoint);
    // Hides the author's pencil until their next step.
    void hidePenCursor(const VyoXUuid &id);
    // Hides every pencil; the next sweep forgets the quiet ones.
    void hideAllPenCursors();
    CursorLabel *penCursor(const VyoXUuid &id) const;
    // The wall clock unless a test sets another.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    bool isHideTimerRunning() const { return m_timerId != 0; }
    // Hides the pencils quiet for more than a second; the timer stops once
    // none shows.
    void sweep();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static QString authorKey(const VyoXUuid &id);
    void startHideTimer();
    void stopHideTimer();

    int m_timerId = 0;
    QPointer<QGraphicsView> m_view;
    QMap<QString, QPointer<CursorLabel>> m_labels;
    Clock m_clock;
};

} // namespace VyoPainterBase
