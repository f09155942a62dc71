#pragma once

#include "studiodesk/publish/UploadRowModel.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class CustomizeIconButton;
class QLabel;
class QPushButton;

// One upload task in the publish queue window: a state icon, the title and
// a status line on a ground that fills as a progress bar while uploading,
// with Save and close. A failed row turns into a "Click to reupload" page
// under the pointer and a click on it asks for a retry. It only shows and
// reports; the window drives the upload.
class UploadTaskWidget : public QWidget
{
    Q_OBJECT

public:
    UploadTaskWidget(const QString &taskId, const QString &title, QWidget *parent = nullptr);

    static int rowHeight() { return 70; }

    QString taskId() const { return m_strTaskId; }
    int taskState() const { return m_model.state(); }
    int progress() const { return m_model.progress(); }
    bool isHovered() const { return m_bHover; }
    QString statusText() const;
    // Width of the progress bar in pixels; 0 unless uploading.
    int progressBarWidth() const;

    void setTaskState(int state);
    void setProgress(int percent);
    void updateHoverState(const QPoint &globalPos);

signals:
    void signalRetry(QString taskId);
    void signalSaveVideoToLocal(QString taskId);
    void signalCancel(QString taskId, int state);

public slots:
    void slotSaveAs();
    void slotCancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildNormalPage();
    QWidget *buildHoverPage();
    CustomizeIconButton *createSaveButton(QWidget *parent, const char *objectName, const char *ground,
                                          const char *hoverGround);
    QPushButton *createCloseButton(QWidget *parent, const char *picture);
    void updateTaskUI();
    void elide(QLabel *label);

    QWidget *m_pNormalPage = nullptr;
    QLabel *m_pStateIcon = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pStatusLabel = nullptr;
    CustomizeIconButton *m_pSaveButton = nullptr;
    QWidget *m_pHoverPage = nullptr;
    QLabel *m_pHoverTitleLabel = nullptr;
    CustomizeIconButton *m_pHoverSaveButton = nullptr;
    QPushButton *m_pHoverCloseButton = nullptr;

    const QString m_strTaskId;
    const QString m_strTitle;
    UploadRowModel m_model{UploadRowModel::Look::Window};
    QPoint m_pressPos;
    bool m_bPressed = false;
    bool m_bHover = false;
};
