#pragma once

#include "studiodesk/publish/UploadRowModel.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class CustomizeIconButton;
class QLabel;
class QPainter;
class QPushButton;

// One upload task in "My Videos": the cover, the title, a status line with a
// state mark (an icon, or a ring while uploading) and the buttons the state
// allows: retry, the published video's page, save to a file, cancel. It only
// shows and reports; the panel that owns it drives the upload.
class CUploadTaskWidget : public QWidget
{
    Q_OBJECT

public:
    CUploadTaskWidget(const QString &taskId, const QString &title, const QString &coverPath,
                      QWidget *parent = nullptr);

    static int rowHeight() { return 66; }
    // The largest cover picture kept; bigger ones are decoded smaller.
    static QSize coverDecodeLimit() { return QSize(296, 168); }

    QString taskId() const { return m_strTaskId; }
    QString title() const { return m_strTitle; }
    int taskState() const { return m_model.state(); }
    int progress() const { return m_model.progress(); }
    QString statusText() const;
    // The published video's page with "{ctoken}" where the token goes.
    QString detailPageAddress() const;

    // An unknown state reads "Pending" and keeps the buttons as they were.
    void setTaskState(int state);
    // A value strictly between 0 and 100 makes a waiting or failed row an
    // uploading one; every value is kept, the ring stays within its circle.
    void setProgress(int percent);
    void setVideoInfo(const QString &videoId, const QString &teamId, const QString &spaceId,
                      const QString &folderId);

signals:
    void signalRetry(QString taskId);
    void signalSaveVideoToLocal(QString taskId);
    // anchor: the bottom centre of the close button on the screen.
    void signalCancel(QString taskId, int state, QPoint anchor);
    // The video's page was asked for: the panel steps aside.
    void signalHide();

public slots:
    void slotRetry();
    void slotSaveAs();
    void slotCancel();
    void slotInfo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    CustomizeIconButton *createIconButton(const char *objectName, const char *picture);
    void updateTaskUI();
    void updateStatusText();
    void elideTitle();
    void paintResultLabel(QPainter &painter);
    void showCover();
    static QImage loadCover(const QString &path);

    QLabel *m_pCoverLabel = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pResultIconLabel = nullptr;
    QLabel *m_pStatusLabel = nullptr;
    CustomizeIconButton *m_pSaveButton = nullptr;
    CustomizeIconButton *m_pInfoButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    CustomizeIconButton *m_pRetryButton = nullptr;

    const QString m_strTaskId;
    const QString m_strTitle;
    QString m_strVideoId;
    QString m_strTeamId;
    QString m_strFolderId;
    QString m_strSpaceId;
    UploadRowModel m_model{UploadRowModel::Look::Panel};
    const QImage m_cover;
};
