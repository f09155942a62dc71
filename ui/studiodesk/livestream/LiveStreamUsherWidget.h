#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

// The guide shown while the team has no live channel yet: "Add Platform"
// closes it and leads on to the platform choice.
class LiveStreamUsherWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    explicit LiveStreamUsherWidget(QWidget *parent = nullptr);

signals:
    void signalSkipToSelectLivePlat();

private:
    void initUi();
    QWidget *initTitleWidget();
    QWidget *initContentWidget();
};
