/*
 * Shows a web page in an embedded view and turns its JSON messages into signals. The address is
 * checked once before loading; after that the view reports each address change, which is kept in
 * m_pageUrl. slotOnMessage judges a message by that current address, not by the one first asked
 * for, and then by its type and channel id. When the address is refused the dialog still opens,
 * with nothing loaded.
 */
#include "LiveAuthEditWidget.h"

#include "capture/nativeBridge/VyoWebView.h"

#include "VyoUtils.h"

#include <QHBoxLayout>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace {

bool isLoopbackHost(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // A missing port is taken as the scheme's default, so an https address without a port equals
    // the same one with 443. Two empty addresses would match as well, which is why both callers
    // also require isLoadableAddress of one side.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

LiveAuthEditWidget::LiveAuthEditWidget(const QString &url, const QString &channelId, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_strUrl(url),
      m_strChannelId(channelId)
{
    setFixedSize(440, 458);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    initUI();
}

bool LiveAuthEditWidget::isLoadableAddress(const QUrl &url)
{
    // The scheme can be compared exactly below, since QUrl stores it in lower case.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

void LiveAuthEditWidget::initUI()
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(12, 12, 12, 12);
    m_pLayout->setSpacing(0);
    if (!m_pWebView) {
        m_pWebView = new VyoWebView(false, this);
        connect(m_pWebView, &VyoWebView::signalCloseWindow, this, [this] { close(); });
        connect(m_pWebView, &VyoWebView::signalReceiveMessage, this, &LiveAuthEditWidget::slotOnMessage);
        // Connected before the load, so the first address change is recorded too.
        connect(m_pWebView, &VyoWebView::urlChanged, this, [this](const QUrl &url) { m_pageUrl = url; });
    }
    const QUrl url(m_strUrl, QUrl::TolerantMode);
    const QUrl official(VyoUtils::getOcuviOfficialDomain());
    // The query holds the access token and the stream key: never logged.
    qInfo().noquote() << "edit url is :" << url.path();
    if (isLoadableAddress(url) && sameOrigin(url, official)) {
        m_pWebView->load(url.toString(QUrl::FullyEncoded), QString());
        m_bLoaded = true;
    } else {
        qInfo() << "the channel page is not at the service's https address; not loaded";
    }
    m_pLayout->addWidget(m_pWebView);
}

// Pages may navigate anywhere; only the service's own page speaks for it.
bool LiveAuthEditWidget::isServicePage() const
{
    const QUrl official(VyoUtils::getOcuviOfficialDomain());
    // Until the view has reported an address m_pageUrl is invalid, and messages are refused.
    return m_pageUrl.isValid() && isLoadableAddress(official) && sameOrigin(m_pageUrl, official);
}

void LiveAuthEditWidget::slotOnMessage(const QString &message)
{
    if (!isServicePage()) {
        qInfo() << "a channel page message from another origin is ignored";
        return;
    }
    // Text that is not a JSON object gives an empty object and an empty type, so it ends at the
    // type check below.
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString type = object.value(QStringLiteral("type")).toString();
    const QJsonObject value = object.value(QStringLiteral("value")).toObject();
    const QString channelId = value.value(QStringLiteral("channelId")).toString();
    const bool save = type.compare(QLatin1String("save"), Qt::CaseInsensitive) == 0;
    const bool remove = type.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
    if (!save && !remove)
        return;
    // A missing channelId reads as an empty string and fails here, unless the editor was itself
    // opened with an empty id.
    if (channelId != m_strChannelId) {
        qInfo() << "a channel page message about another channel is ignored";
        return;
    }
    if (save)
        emit signalUpdateAuthChannelTitle(channelId, value.value(QStringLiteral("title")).toString());
    else
        emit signalLiveChannelDeleted(channelId);
}
