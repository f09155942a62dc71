#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

// Tells the presenter that a channel's platform authorisation has expired
// and offers to authorise the platform again. Deleted when closed.
class ReAuthorizationTipWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    ReAuthorizationTipWidget(const QString &channelId, qlonglong platId, QWidget *parent = nullptr);

signals:
    // "Reconnect" was chosen; emitted after the prompt closed.
    void signalWillReauthorization(const QString &channelId, qlonglong platId);

private:
    void initUI();

    const QString m_channelId;
    const qlonglong m_platId;
};
