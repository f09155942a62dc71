#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

// The help menu above the help button: the user guide, the debug-log report,
// the FAQ and the contact page. It closes on any press outside it or a key,
// when the main window is minimised or a recording starts by hot key, and
// after an entry has done its work; closing deletes it. Each showing counts
// as a "click_icon" usage event.
class HelpCenterOperationWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit HelpCenterOperationWindow(QWidget *parent);
    ~HelpCenterOperationWindow() override;

signals:
    void signalMouseLeave();
    void signalReportDebugLogs();

public slots:
    void slot_userguideClicked();
    void slot_reportlogClicked();
    void slot_faqClicked();
    void slot_feedbackClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
