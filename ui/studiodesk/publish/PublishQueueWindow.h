#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QPointer>
#include <QString>

class QLabel;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;
class UnpublishWindow;
class UploadTaskWidget;
class PublishQueueWindowTestAccess;

// A small popup listing the uploads still running or failed, failed ones
// at the top, under a title that counts them. It follows the upload manager
// through the hub; its owner feeds it new tasks, shows it and places it on
// signalAdjustQueuePos. A press anywhere outside it hides it. Main thread
// only, so it takes no lock: a receiver of its signals may call back into it.
class PublishQueueWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit PublishQueueWindow(QWidget *parent = nullptr);

    int rowCount() const;
    // The rows from top to bottom.
    QList<UploadTaskWidget *> rows() const;
    QString title() const;
    // Asks every row to renew its hover look at the cursor.
    void updateTaskWidgetUI();

signals:
    void signalTitleChanged(QString title, bool bOnlyFailed);
    void signalShowOverviewWidget(bool bShow);
    void signalAdjustQueuePos();

public slots:
    void slotOneVideoToPublish(const QString &taskId, const QString &videoName, int state);

protected slots:
    void slotUpdatePublishProgress(const QString &taskId, int progress);
    void slotOneVideoFailed(const QString &taskId);
    void slotOneVideoSucceed(const QString &taskId, const QString &videoId);
    void slotRepublishBegin(const QString &taskId);
    void slotCancelPublish(const QString &taskId, int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::PublishQueueWindowTestAccess;

    void connectHub();
    void buildUi();
    void adjustWindowSize();
    void addTaskToQueue(const QString &taskId, const QString &videoName, int state);
    void updateTaskState(const QString &taskId, int state);
    void removeTask(const QString &taskId, int state);
    void updateTitle();
    void checkQueueEmpty();
    void updateScrollBarGeometry();
    void closeStopDialogOf(const QString &taskId);
    void retry(const QString &taskId);
    void saveCopy(const QString &taskId);
    UploadTaskWidget *row(const QString &taskId) const;
    void dropRow(UploadTaskWidget *row);

    QWidget *m_pTitleBar = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QScrollBar *m_pOverlayBar = nullptr;
    QWidget *m_pContent = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    QMap<QString, UploadTaskWidget *> m_tasks;
    int m_iUploadingCount = 0;
    int m_iFailedCount = 0;
    QPointer<UnpublishWindow> m_pStopDialog;
};
