#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QMap>
#include <QObject>
#include <QSemaphore>
#include <QSize>
#include <QVector>

#include <atomic>
#include <memory>

namespace VyoPainterBase {

class CommandBase;

// Shared by an open-board operation and its worker thread: the stop flag,
// and the turns the GUI thread grants between two batches.
struct EdbReplayGate
{
    std::atomic<bool> stop{false};
    QSemaphore resume;
};

// Cuts the decoded commands of a board file into batches and drops the
// pictures beyond the board's limit. It touches only its own copies, so it
// may run on a thread of its own; every batch is handed back through
// updateDraw, the end through endDraw.
class AsyncHandleEdb : public QObject
{
    Q_OBJECT

public:
    // A batch with a progress bar holds one command more than this, a
    // text counting one command more for every kTextBytesACommand bytes of
    // it: its layout costs its length, and the longest text a box shows
    // goes in a batch of its own.
    static constexpr int kFlushAbove = 200;
    static constexpr int kTextBytesACommand = 50;

    explicit AsyncHandleEdb(const QString &boardName);

    // Pictures counted against a maximum (homework boards).
    void setCountLimit(int maximum, int current, bool skip);
    // Picture areas (pixels) added up against a maximum.
    void setSizeLimit(double maximum, double current, bool skip);
    // The commands, the pictures whose stages the caller finishes (command id
    // -> item id), the pixel size of each picture by item id, and the id of
    // the package a paste ends with.
    void setData(const EdbCommands &commands, const QMap<VyoXUuid, VyoXUuid> &pending,
                 const QMap<VyoXUuid, QSize> &pictureSizes, const VyoXUuid &packageId);
    // Batches of the progress bar's size even without one: a replay from a
    // thread then never holds the GUI thread for the whole board.
    void setBatchAlways(bool always) { m_batchAlways = always; }
    // On a thread: after each batch but the last, the replay waits until
    // the gate grants the next (the GUI thread has had a turn of its event
    // loop) or says stop.
    void setGate(std::shared_ptr<EdbReplayGate> gate) { m_gate = std::move(gate); }

public slots:
    // The whole replay; on the worker's thread when it has one.
    void startHandleData(qint64 startTime, bool hasProgressBar, bool isPackage, bool isTrackEvent, bool isSelect);

signals:
    void updateDraw(VyoPainterBase::EdbCommands cmds, int index, int count, bool hasProgressBar);
    void endDraw(bool hasProgressBar, qint64 startTime, bool selectNewData, bool showMsgExceedPix, bool traceEvent,
                 QMap<VyoPainterBase::VyoXUuid, VyoPainterBase::VyoXUuid> pixItemId2CmdId);

private:
    // Whether the picture may join the board; counts it when it may.
    bool admitPicture(const VyoXUuid &itemId);
    static int weightOf(const CommandBase &command);
    bool stopped() const { return m_gate && m_gate->stop; }
    // False when told to stop while waiting.
    bool awaitTurn();

    QString m_boardName;
    bool m_skip = false;
    bool m_batchAlways = false;
    bool m_countMode = false;
    double m_maxArea = 0.0;
    double m_area = 0.0;
    int m_maxCount = 0;
    int m_count = 0;
    EdbCommands m_commands;
    QMap<VyoXUuid, QSize> m_pictureSizes;
    QMap<VyoXUuid, VyoXUuid> m_pending;
    VyoXUuid m_packageId;
    std::shared_ptr<EdbReplayGate> m_gate;
};

} // namespace VyoPainterBase
