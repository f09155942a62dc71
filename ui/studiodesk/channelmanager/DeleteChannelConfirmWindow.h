#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class QCheckBox;

// Asks before a channel of the earlier channel list goes, with "Don't show
// again". It only reports the confirmation and stores the choice (as the
// remind flag of the shared settings); its caller deletes. Application-modal
// while shown; deletes itself when closed. Main thread.
class DeleteChannelConfirmWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit DeleteChannelConfirmWindow(QWidget *parent = nullptr);

    void setChannelIndex(int index) { m_iChannelIndex = index; }
    int channelIndex() const { return m_iChannelIndex; }

signals:
    void signalDeleteChannel(int index);

public slots:
    void slotConfirm();
    void slotCancel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *m_pDontShowAgain = nullptr;
    int m_iChannelIndex = -1;
};
