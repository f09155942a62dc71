#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class CommonWebProxy;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "Update your profile": how the user heard of the studio and how they mean
// to use it, both single choice, sent to the web service on Confirm. Modal to
// the whole application; deleted when closed. A failure shows "Network
// exception" and keeps the answers.
class ImproveInfoWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit ImproveInfoWidget(QWidget *parent);

public slots:
    void slotOptionStateChanged(QAbstractButton *button);
    void slotReportInformation();
    void slotShowErrToast();
    void slotUpdateInfoFinished(const QByteArray &resData);

private:
    struct Choice
    {
        int id;
        const char *caption;
        const char *objectName;
    };
    QWidget *buildTitleRow();
    QWidget *buildQuestion(const QString &question, const Choice *choices, int count, QButtonGroup *group);
    QWidget *buildButtonRow();

    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QButtonGroup *m_pKnowGroup = nullptr;
    QButtonGroup *m_pUseGroup = nullptr;
    QPushButton *m_pConfirmBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    CommonWebProxy *m_pWebProxy = nullptr;
};
