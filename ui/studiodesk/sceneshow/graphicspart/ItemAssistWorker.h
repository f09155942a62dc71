#pragma once

#include <QObject>

// Relay of a channel item's rectangle changes: living on a thread of its own,
// it hands each notification back to the item's thread on a later pass of
// that thread's event loop, so the item handles it after the events already
// queued there.
class ItemAssistWorker : public QObject
{
    Q_OBJECT

public:
    // The owner is not kept; the worker has no parent and lives on its thread.
    explicit ItemAssistWorker(QObject *owner = nullptr);

signals:
    void sig_notifyItemRectChanged(bool bUpdateThumb);

public slots:
    void slot_notifyItemRectChanged(bool bUpdateThumb);
};
