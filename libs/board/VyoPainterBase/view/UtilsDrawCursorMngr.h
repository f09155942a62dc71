#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPointF>

namespace VyoPainterBase {

class CursorLabel;
class VyoGraphicsViewBase;

// One pencil per remote author (user and device) that follows the tip of
// their strokes on the board view and hides one to two seconds after their
// last step. Interface thread only.
class UtilsDrawCursorMngr : public QObject
{
public:
    static constexpr int kHideAfterMs = 1000;

    explicit UtilsDrawCursorMngr(VyoGraphicsViewBase *view);
    ~UtilsDrawCursorMngr() override;

    // Shows the author's pencil with its tip at the scene point.
    void updatePenCursor(const VyoXUuid &id, const QPointF &scenePoint);
    CursorLabel *penCursor(const VyoXUuid &id) const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static QString authorKey(const VyoXUuid &id);

    int m_timerId = 0;
    QPointer<VyoGraphicsViewBase> m_view;
    QMap<QString, QPointer<CursorLabel>> m_labels;
};

} // namespace VyoPainterBase
