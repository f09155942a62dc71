#pragma once

#include "VyoPainterBase/controller/operate/AsyncHandleEdb.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QMap>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>

namespace VyoPainterBase {

// Opens board-file bytes (operate type 61): decodes them on the calling
// thread, stores the header and the result in the data manager, and replays
// the commands in batches through AsyncHandleEdb, on a thread of its own or
// inline. The view refuses editing and does not repaint meanwhile. At the
// end it restores the view, announces the load, requests an autosave,
// finishes the pending pictures and asks the controller to drop it. Its
// duration and its wait for uploads go by the controller's BoardClock.
// Interface thread; the worker runs on its thread.
class OperateOpenEdb : public BaseOperate
{
    Q_OBJECT

public:
    // Pending pictures not answered by then are finished by address.
    static constexpr int kUploadTimeoutMs = 10000;
    // Classroom pictures above this many bytes are uploaded first.
    static constexpr int kUploadAbove = 20480;
    static constexpr int kHomeworkPictureLimit = 5;
    static constexpr double kPictureAreaLimit = 60000000.0;
    static constexpr double kSmallBoardPictureAreaLimit = 10000000.0;

    OperateOpenEdb(const OperateParams &params, int option, BoardControl *controller);
    ~OperateOpenEdb() override;

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override { Q_UNUSED(record) }
    void endOperate(OperateDataBase &record) override { Q_UNUSED(record) }

    // Shown percentage, -1 before the first.
    int lastProgress() const { return m_lastProgress; }

private slots:
    void onUpdateDraw(VyoPainterBase::EdbCommands cmds, int index, int count, bool hasProgressBar);
    void onEndDraw(bool hasProgressBar, qint64 startTime, bool selectNewData, bool showMsgExceedPix,
                   bool traceEvent, QMap<VyoPainterBase::VyoXUuid, VyoPainterBase::VyoXUuid> pixItemId2CmdId);
    void onFinishUploadPix2Cos(VyoPainterBase::VyoXUuid id, bool isSucceed);

private:
    void onStartDraw(bool hasProgressBar, int count);
    void onTimerOut();
    void updateProgress(int index, int count);
    void finishPicture(const VyoXUuid &itemId, const VyoXUuid &commandId, bool sendByUrl);
    // Posted, so the controller never deletes the operation inside a call
    // of its own.
    void finishOperate();
    void finishPendingPictures();
    void restoreView();
    void removeProgressBar();

    int m_lastProgress = -1;
    // Command id -> item id.
    QMap<VyoXUuid, VyoXUuid> m_pending;
    QPointer<AsyncHandleEdb> m_worker;
    std::unique_ptr<AsyncHandleEdb> m_inlineWorker;
    QPointer<QThread> m_thread;
    std::shared_ptr<EdbReplayGate> m_gate = std::make_shared<EdbReplayGate>();
    QList<VyoXUuid> m_itemIds;
    bool m_isPackage = false;
    bool m_isHomework = false;
    bool m_finishing = false;
    QMetaObject::Connection m_uploadConnection;
};

} // namespace VyoPainterBase
