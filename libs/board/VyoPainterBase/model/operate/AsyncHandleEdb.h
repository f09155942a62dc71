#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/utils/VYOEDBDecodeHelp.h"

#include <QMap>
#include <QObject>
#include <QSize>
#include <QVector>

#include <atomic>
#include <memory>

namespace VyoPainterBase {

class CommandBase;

// Cuts the decoded commands of a board file into batches and drops the
// pictures beyond the board's limit. It touches only its own copies, so it
// may run on a thread of its own; every batch is handed back through
// updateDraw, the end through endDraw.
class AsyncHandleEdb : public QObject
{
    Q_OBJECT

public:
    // A batch with a progress bar holds one command more than this.
    static constexpr int kFlushAbove = 200;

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
    // Set from any thread: the replay stops sending batches.
    void setStopFlag(std::shared_ptr<std::atomic<bool>> stop) { m_stop = std::move(stop); }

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
    bool stopped() const { return m_stop && *m_stop; }

    QString m_boardName;
    bool m_skip = false;
    bool m_countMode = false;
    double m_maxArea = 0.0;
    double m_area = 0.0;
    int m_maxCount = 0;
    int m_count = 0;
    EdbCommands m_commands;
    QMap<VyoXUuid, QSize> m_pictureSizes;
    QMap<VyoXUuid, VyoXUuid> m_pending;
    VyoXUuid m_packageId;
    std::shared_ptr<std::atomic<bool>> m_stop;
};

} // namespace VyoPainterBase
