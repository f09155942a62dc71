#pragma once

#include <QByteArrayList>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QThread;

namespace VyoPainterBase {

class CommandBase;
class VyoCacheData;
class VyoCacheOriginData;
class VyoCacheQueue;

// The front of the command cache, on the controller's (GUI) thread: commands
// from outside the board and the board's own control commands pass its
// three stages (decoding, pacing, coalescing), each on a thread of its own,
// and come back as batches through sigRemoteCommand. Destroying it ends and
// waits for all three threads.
class VyoCache : public QObject
{
    Q_OBJECT

public:
    VyoCache();
    ~VyoCache() override;

    void addLocalCommand(const std::shared_ptr<CommandBase> &command);
    // Drops pending commands that are not global and marks the next batch
    // as clear.
    void clearCache();
    void enterCatchUpMode();
    void setProgressReporting(bool on);
    bool isLiveMode() const;

public slots:
    void addRemoteCmd2Cache(QString path, QByteArrayList ba, bool isRealTimeData, double width, double height,
                            qulonglong uid, uchar groupId, uchar deviceCode);

signals:
    void sigRemoteCommand(QList<std::shared_ptr<VyoPainterBase::CommandBase>> cmds, bool isClear);
    void processEntryClassroom(int index, int count, bool isClear);

private:
    QPointer<QThread> m_dataThread;
    QPointer<QThread> m_queueThread;
    QPointer<QThread> m_originThread;
    QPointer<VyoCacheData> m_data;
    QPointer<VyoCacheQueue> m_queue;
    QPointer<VyoCacheOriginData> m_origin;
};

} // namespace VyoPainterBase
