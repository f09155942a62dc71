#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

// The bubble that asks before a live channel is removed. Deleted when closed;
// signalWillDeleteLiveChannel follows the close when the presenter confirms.
class DeleteLiveChannelConfirmDialog : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    explicit DeleteLiveChannelConfirmDialog(QWidget *parent = nullptr);

signals:
    void signalWillDeleteLiveChannel();

private:
    void initUI();
};
