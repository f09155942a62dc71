#pragma once

#include <QObject>

class QTimer;

namespace OcuviGraphics {
class VyoGraphicsScene;
}

// The clock of a scene canvas's refresh thread: a precise timer whose every
// timeout is one refresh tick, emitted on the worker's own thread.
class RefreshPixmapWorker : public QObject
{
    Q_OBJECT

public:
    // The canvas is not kept: the worker only paces it.
    explicit RefreshPixmapWorker(OcuviGraphics::VyoGraphicsScene *scene);

signals:
    void sig_refreshPixmap();

public slots:
    // Restarts the timer with the interval; a running timer is stopped first.
    void slot_startRefreshTimer(int iTime);
    void slot_stopRefreshTimer();

private:
    QTimer *m_pTimer = nullptr;
};
