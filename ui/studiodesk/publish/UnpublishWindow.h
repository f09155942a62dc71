#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>

class QPushButton;

// "Stop uploading": the publish queue window's confirmation for a row's
// close button. Each answer is a signal with the task it was opened for;
// the queue window carries it out and closes the dialog. Only the close
// button closes it by itself.
class UnpublishWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit UnpublishWindow(QWidget *parent = nullptr);

    void setTaskInfo(const QString &taskId, int state);
    QString taskId() const { return m_strTaskId; }

signals:
    void signalContinue(QString taskId, int state);
    void signalStopPublish(QString taskId, int state);
    void signalSaveToLocal(QString taskId, int state);

private:
    QWidget *buildTitleRow();
    QPushButton *addButton(const QString &text, const char *objectName, bool primary,
                           void (UnpublishWindow::*signal)(QString, int));

    QString m_strTaskId;
    int m_iState = 0;
};
