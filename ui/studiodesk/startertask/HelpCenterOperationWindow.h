#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

// The help menu above the help button. It closes on any press outside it,
// when the main window is minimised or a recording starts by hot key, and
// after its entry has done its work; closing deletes it. Its one entry so far
// reports a problem: the debug logs go to the service.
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
    void slot_reportlogClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
