#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class LiveAuthorizeWidget;
class LiveChannelListWidget;
class LiveDialogFlowTestAccess;
class QWidget;

// The live dialogs the studio page opens one after the other, all on the
// main thread: the channel list, and the steps that add a platform (the
// guide, the platform choice, the authorisation of a platform on its own
// page or the stream-address form). Every dialog but the list is centred
// over the page; the flow keeps a pointer to the list only, the others end
// with their connections when they close.
class LiveDialogFlow : public QObject
{
    Q_OBJECT

public:
    explicit LiveDialogFlow(QWidget *page);

public slots:
    // The live button: the list is made once, and shown again only while a
    // push runs.
    void slot_showLiveChannelList();
    void closeHiddenChannelList();
    void slot_showAddLivePlatUsherWidget();
    void slot_showSelectLivePlatWindow(bool bHasBackward = true);
    void slot_showApiAuthWidget(qlonglong platId, bool bReAuthorize = false, bool bPreStepCanBackward = true);
    void slot_showRtmpWidget(qlonglong platId, int platType, bool bPreStepCanBackward = true);

signals:
    // A channel of the list went live.
    void signalStartLiving();
    // A platform authorisation ended, as the application's address scheme
    // reported it; only the dialog of that operation id reacts.
    void signalLiveAuthorizeSucc(QString openId, bool bSuccess);

protected:
    // Escape on a step of the chain closes it without stepping back.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::LiveDialogFlowTestAccess;

    void onPlatformChosen(qlonglong platId, int platType, bool bSelectLiveCanBackward);
    void onAuthorizeResult(LiveAuthorizeWidget *dialog, const QString &openId, bool bSuccess);
    void showChannelList();
    void centreOverPage(QWidget *dialog) const;

    QWidget *const m_pPage;
    QPointer<LiveChannelListWidget> m_pChannelList;
};
