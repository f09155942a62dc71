#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class HelpCenterWidget;
class TaskWidget;

// The guidance pop-up: the newcomer task list above the help panel. It hides
// on a press outside it or any key, and 200 ms after hiding asks for the task
// status again, so the newcomer hints follow what the user just did.
class GuidanceWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int kWidth = 428;
    static constexpr int kHeight = 474;
    static constexpr int kShortHeight = 225;

    explicit GuidanceWidget(QWidget *parent);
    ~GuidanceWidget() override;


signals:
    void signalOpenUrl(QString url);
    // Shrunk to the help panel alone: place it again.
    void signalRelocatePos();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TaskWidget *m_pTaskWidget = nullptr;
    HelpCenterWidget *m_pHelpCenterWidget = nullptr;
};
