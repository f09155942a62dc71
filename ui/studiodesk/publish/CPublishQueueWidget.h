#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>

class CUnpublishWidget;
class CUploadTaskWidget;
class PublishQueueTestAccess;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class VyoConfirmDialog;

// "My Videos": the uploads of the current team, one row per task, oldest at
// the top, on one page per team (the personal space is team "0") or an
// empty page. It hears the upload manager only through the hub's task
// reports and answers through the hub's requests: retry, save a copy, and a
// cancel the user confirms in a popover. A press anywhere outside it hides
// it and still reaches what was pressed. Its owner places it (sigRefresh).
class CPublishQueueWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 402;
    static constexpr int MinHeight = 396;
    static constexpr int MaxHeight = 573;
    // The margins, the title bar and its spacing around the list.
    static constexpr int FrameHeight = 38 + 28 + 12 + 42;
    static constexpr int EmptyPage = 0;
    static constexpr int PersonalPage = 1;

    explicit CPublishQueueWidget(QWidget *parent = nullptr);

    CUploadTaskWidget *taskWidget(const QString &taskId) const { return m_mapTaskWidget.value(taskId); }
    // The page that lists teamId's rows; -1 before the team has one.
    int pageIndexOf(const QString &teamId) const;

signals:
    // The panel was sized while shown: the owner places it again.
    void sigRefresh();

public slots:
    void slotOneVideoToPublish(QString taskId, QString strTeamId, QString videoName, int state, QString strCover);
    void slotUpdatePublishProgress(QString taskId, int progress);
    // A reason says the failure in a notice that offers a retry.
    void slotOneVideoFailed(QString taskId, QString reason = QString());
    void slotOneVideoSucceed(QString taskId, QString videoId, QString strVedeoName, QString teamId, QString spaceId,
                             QString strForderId);
    void slotRepublishBegin(QString taskId);
    void slotCurrentTeamChanged(QString teamId, int = 0);
    void slotRemoveTask(QString taskId);
    void slotCancelPublish(QString taskId, int state, QPoint anchor);
    void slotMainpageClick();
    // Steps aside for the mini-program panel, centred on the main window.
    void slotOpenMiniPrograms();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class ::PublishQueueTestAccess;

    void initConnections();
    void retryTask(const QString &taskId);
    void showFailureNotice(const QString &taskId, const QString &reason);
    void closeFailureNotice(const QString &taskId);
    void initUI();
    QWidget *initTitleWidget();
    QWidget *initEmptyWidget();
    QScrollArea *createListPage();
    static QVBoxLayout *initContentLayout(QWidget *contentWidget);
    void addTeamPage(const QString &teamId);
    void addTaskToQueue(const QString &taskId, const QString &teamId, const QString &videoName, int state,
                        const QString &cover);
    void connectRow(CUploadTaskWidget *row);
    void removeTask(const QString &taskId, int state);
    bool dropRow(const QString &taskId);
    void updateTaskState(const QString &taskId, int state);
    void adjustWindowSize();
    QWidget *pageFor(const QString &teamId) const;
    static QVBoxLayout *rowLayoutOf(QWidget *page);
    void showMainPageTip();
    void hideUnpublishWidget();
    void logCounts(const char *text) const;

    QStackedLayout *m_pStackedLayout = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    QVBoxLayout *m_pCurContentLayout = nullptr;
    QWidget *m_pTitleWidget = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    // The rows of every page; each row is a child of its page.
    QMap<QString, CUploadTaskWidget *> m_mapTaskWidget;
    // Rows waiting or uploading, and failed rows: for the log.
    int m_nUploadingCount = 0;
    int m_nFailCount = 0;
    QPointer<CUnpublishWidget> m_pUnpublishWidget;
    // The open "Upload failed" notice of each failed row.
    QMap<QString, QPointer<VyoConfirmDialog>> m_mapFailureNotice;
    QMap<QString, int> m_mapTeamPageIndex;
    QPushButton *m_pBtnMainPage = nullptr;
};
