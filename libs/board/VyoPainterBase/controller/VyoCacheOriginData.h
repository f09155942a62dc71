#pragma once

#include <QByteArrayList>
#include <QList>
#include <QMutex>
#include <QObject>

#include <memory>

namespace VyoPainterBase {

class CommandBase;

// The command cache's first stage: decodes received command bytes and holds
// the pending list in arrival order. Lives on the origin thread (an event
// loop); the taking and appending operations are locked and may be called
// from the queue and GUI threads.
class VyoCacheOriginData : public QObject
{
    Q_OBJECT

public:
    struct LiveBatch
    {
        QList<std::shared_ptr<CommandBase>> commands;
        int waiting = 0;
        bool catchUp = false;
    };

    VyoCacheOriginData();

    // Appends; a ClearAll first drops every pending command that is not
    // global. Any thread.
    void appendCommand(const std::shared_ptr<CommandBase> &command);
    void dropPendingCommands();
    bool isEmpty() const;
    // At most one live step per sender (uid, group, device), up to the next
    // non-move command; deferred steps stay pending in front.
    LiveBatch takeLiveBatch();
    QList<std::shared_ptr<CommandBase>> takeAll();
    // Up to count from the front; returns how many are left.
    int takeFirst(int count, QList<std::shared_ptr<CommandBase>> *taken);

signals:
    void addLocalCmd(std::shared_ptr<VyoPainterBase::CommandBase> cmd);
    void weakUpOtherThread();
    void sigSendLocalRealtimeCmd(QList<std::shared_ptr<VyoPainterBase::CommandBase>> &cmds);
    void sigAddCmdListData(QString path, QByteArrayList ba, bool isRealTimeData, double width, double height,
                           qulonglong uid, uchar groupId, uchar deviceCode);

private slots:
    void onAddLocalCmd(std::shared_ptr<VyoPainterBase::CommandBase> cmd);
    void onAddCmdListData(QString path, QByteArrayList ba, bool isRealTimeData, double width, double height,
                          qulonglong uid, uchar groupId, uchar deviceCode);

private:
    void dropNonGlobal();

    QList<std::shared_ptr<CommandBase>> m_pending;
    mutable QMutex m_mutex;
};

} // namespace VyoPainterBase
