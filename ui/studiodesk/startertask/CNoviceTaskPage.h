#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>

class CNoviceTaskPageTestAccess;
class VyoWebView;

// The novice task page: the web service's task page of the signed-in user
// in a browser view, above the novice task entry. The page may open links,
// hide itself and ask for a refresh.
class CNoviceTaskPage : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    // address carries the access token: it is loaded only over https to the
    // configured web site (plain http only to a loopback host), never logged,
    // and in a private view (nothing of the page on disk).
    CNoviceTaskPage(const QString &address, quint64 mainWindow);

    static bool isLoadableAddress(const QString &address);
    void reload();

signals:
    void signalRefresh();

public slots:
    void slotHidde();

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class ::CNoviceTaskPageTestAccess;

    void initUI();

    QString m_strAddress;
    VyoWebView *m_pView = nullptr;
    bool m_bLoadable = false;
};
