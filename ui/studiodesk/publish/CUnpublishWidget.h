#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>

class QPushButton;

// The "Cancel uploading?" popover beside a row's close button. "Discard"
// only hides it; "Cancel uploading" hides it and says which task to stop.
// While shown, a press anywhere outside it only hides it: that press reaches
// nothing else.
class CUnpublishWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr const char *BelowBackground = ":/surface/resources/surface/publish/unpublish_new.svg";
    static constexpr const char *AboveBackground = ":/surface/resources/surface/publish/unpublish_new_rev.svg";

    // backgroundImage: BelowBackground under the anchor, AboveBackground over it.
    explicit CUnpublishWidget(const QString &backgroundImage, QWidget *parent = nullptr);

    void setTaskInfo(const QString &taskId, int state);

signals:
    void signalStopPublish(QString taskId, int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createTitleLine();
    QPushButton *createButton(const QString &text, const char *objectName, const char *style);

    QString m_strTaskId;
    int m_iState = 0;
};
