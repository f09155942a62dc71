#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QUrl>

class LiveAuthEditWidgetTestAccess;
class QHBoxLayout;
class VyoWebView;

// The editor of an authorised live channel: the web service's page for the
// channel in a browser view. The page's "save" and "delete" messages become
// signals, but only while the loaded page is the service's own and only for
// the channel the editor was opened for. The page address carries the access
// token and the stream key: it is loaded only over https to the service
// (plain http only to a loopback service) and only its path is logged.
class LiveAuthEditWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    LiveAuthEditWidget(const QString &url, const QString &channelId, QWidget *parent = nullptr);

    // Whether the address may be loaded: https, or http to a loopback host.
    static bool isLoadableAddress(const QUrl &url);

signals:
    void signalUpdateAuthChannelTitle(const QString &channelId, const QString &title);
    void signalLiveChannelDeleted(const QString &channelId);

public slots:
    void slotOnMessage(const QString &message);

private:
    friend class ::LiveAuthEditWidgetTestAccess;

    void initUI();
    bool isServicePage() const;

    VyoWebView *m_pWebView = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    const QString m_strUrl;
    const QString m_strChannelId;
    QUrl m_pageUrl;
    bool m_bLoaded = false;
};
