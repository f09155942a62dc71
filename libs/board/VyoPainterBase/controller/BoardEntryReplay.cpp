#include "BoardEntryReplay.h"

#include "VyoPainterBase/model/BoardViewFace.h"

#include <QProgressBar>
#include <QtDebug>

namespace VyoPainterBase {

bool BoardEntryReplay::start(BoardViewFace *view, bool showProgress)
{
    m_running = true;
    if (!view)
        return false;
    view->setEntryComplete(false);
    if (showProgress) {
        view->createProgressBar();
        m_progressPending = true;
    }
    qInfo() << "start entry classroom, QGraphicsView::NoViewportUpdate";
    view->setViewportUpdatesPaused(true);
    return showProgress;
}

void BoardEntryReplay::showProgress(BoardViewFace *view, int index, int count, bool clearSeen)
{
    QProgressBar *bar = view ? view->getProgressBar() : nullptr;
    if (count < kProgressFrom || clearSeen || !bar)
        return;
    if (m_progressPending) {
        bar->show();
        m_progressPending = false;
    }
    view->setProgressBarGeometry();
    bar->setValue(int(index * 100.0 / count));
}

void BoardEntryReplay::finish(BoardViewFace *view)
{
    m_running = false;
    m_progressPending = false;
    if (!view)
        return;
    if (QProgressBar *bar = view->getProgressBar())
        bar->hide();
    qInfo() << "complete entrying classroom, QGraphicsView::MinimalViewportUpdate";
    view->setViewportUpdatesPaused(false);
    view->setEntryComplete(true);
}

} // namespace VyoPainterBase
