#include "CNoviceTaskPage.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/teammanager/TeamManager.h"

#include "VyoUtils.h"
#include "capture/nativeBridge/GlobalWebBridge.h"
#include "capture/nativeBridge/VyoWebView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QUrl>

namespace {

const char kNovicePageBackground[] = ":/surface/resources/surface/publish/novicetaskpage_bg.png";

} // namespace

CNoviceTaskPage::CNoviceTaskPage(const QString &address, quint64 mainWindow)
    : BaseMoveDialogWithBackImage(QString::fromLatin1(kNovicePageBackground), 12, 12, 12, 12, false, false,
                                  VyoUtils::liveTopLevelWidget(mainWindow)),
      m_strAddress(address)
{
    initUI();
}

bool CNoviceTaskPage::isLoadableAddress(const QString &address)
{
    return TeamManager::isSiteAddress(address);
}

void CNoviceTaskPage::initUI()
{
    if (m_pView)
        return;
    // The address carries the access token: no history or cache of it on disk.
    m_pView = new VyoWebView(VyoWebView::Profile::Private, this);
    m_pView->setObjectName(QStringLiteral("novicePageView"));
    auto *common = new GlobalWebBridge(m_pView);
    m_pView->registerObject(common, QStringLiteral("ocuviCommon"));
    connect(m_pView, &VyoWebView::signalHide, this, &CNoviceTaskPage::slotHidde);
    connect(m_pView, &VyoWebView::signalOpenUrlWithCToken, this, [](const QString &url) {
        TeamManager::instance()->openWebPageWithCToken(
            QString(url).replace(QStringLiteral("{{ctoken}}"), QStringLiteral("{ctoken}")));
    });
    connect(m_pView, &VyoWebView::signalOpenUrl, this, [](const QString &url) {
        qInfo() << "signalopenurl url:" << url.left(256);
        emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(url);
    });
    connect(common, &GlobalWebBridge::signalRefreshInfo, this, &CNoviceTaskPage::signalRefresh);
    m_bLoadable = isLoadableAddress(m_strAddress);
    if (m_bLoadable)
        m_pView->load(m_strAddress, QString());
    else
        qInfo() << "novice task page refused: not on the web site:" << QUrl(m_strAddress).scheme()
                << QUrl(m_strAddress).host();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_pView);
}

void CNoviceTaskPage::reload()
{
    if (m_bLoadable)
        m_pView->load(m_strAddress, QString());
}

void CNoviceTaskPage::slotHidde()
{
    hide();
}

void CNoviceTaskPage::showEvent(QShowEvent *event)
{
    qInfo() << "showevent";
    reload();
    BaseMoveDialogWithBackImage::showEvent(event);
}
