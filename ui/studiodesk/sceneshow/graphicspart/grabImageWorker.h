#pragma once

#include <QObject>

// Relay of the scene view's drawing-layer grab: living on a thread of its
// own, it hands each request back to the scene view's thread on a later pass
// of that thread's event loop, after the events already queued there.
class grabImageWorker : public QObject
{
    Q_OBJECT

public:
    explicit grabImageWorker(QObject *parent = nullptr);

signals:
    void signal_sendBrushImage();

public slots:
    void slot_sendBrushImage();
};
