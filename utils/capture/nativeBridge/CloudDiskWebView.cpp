/*
 * Shows the cloud-drive page that belongs to the caller's kind, with a small toolbar laid over it.
 * The constructor picks the bridge for that kind, registers it for the page and only then calls
 * init, which builds the toolbar once and loads the page. The kind is set at construction and
 * decides page, bridge, theme and button style; a kind without a page gets the toolbar but loads
 * nothing. Later refreshes either reload the page or, when nothing was loaded, go through init
 * again. Paths and sizes that pages hand over go through the shared address and request readers.
 */
#include "CloudDiskWebView.h"

#include "ClassroomCloudDiskBridge.h"
#include "CloudDiskDownloadAddress.h"
#include "CloudDiskPageRequests.h"
#include "CoreEngine.h"
#include "platform/ServiceAddress.h"

#include "QCefWebPage.h"
#include "VyoUtils.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QColor>
#include <QTimer>

namespace {

struct KindPage
{
    CloudDiskBridge::FromType kind;
    const char *path;
};

// A kind has a page only if it is listed here. Bridge, theme and background are chosen separately
// in the constructor, so a new kind needs a look at both places.
const KindPage kKindPages[] = {
    {CloudDiskBridge::FromStudio, "/client/cloud/ocuvi/"},
    {CloudDiskBridge::FromClassroom, "/client/cloud/resource/room"},
};

// Empty for a kind without a page.
QString pagePathOf(CloudDiskBridge::FromType kind)
{
    for (const KindPage &entry : kKindPages) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.path);
    }
    return QString();
}

const char kClassroomReloadStyle[] =
    "QPushButton{border:none; background:transparent; font-size:12px; color:#A5A5A5;}"
    "QPushButton:hover{color:#FFFFFF;}";

const char kReloadStyle[] =
    "QPushButton{border:none;image:url(:/common/images/common/clouddisk_reload.svg);}"
    "QPushButton:hover{image:url(:/common/images/common/clouddisk_reload_hover.svg);}"
    "QPushButton:pressed{image:url(:/common/images/common/clouddisk_reload_pressed.svg);}"
    "QPushButton:disabled{image:url(:/common/images/common/clouddisk_reload_disabled.svg);}";

} // namespace

CloudDiskWebView::CloudDiskWebView(CloudDiskBridge::FromType fromType, QWidget *parent)
    : VyoWebView(Profile::Private, parent)
    , m_eFromType(fromType)
{
    if (pagePathOf(fromType).isEmpty())
        qWarning().noquote() << QStringLiteral("cloud disk view of the unknown caller kind %1: no page is loaded")
                                    .arg(int(fromType));
    setAcceptDrops(true);
    // The classroom bridge passes on image and hide requests, while the plain one passes on the
    // opened file and hears when popups must close. A kind that is not known takes the plain
    // branch too.
    if (fromType == CloudDiskBridge::FromClassroom) {
        auto *classroom = new ClassroomCloudDiskBridge(this, fromType, this);
        connect(classroom, &ClassroomCloudDiskBridge::imageShowRequested, this, &CloudDiskWebView::imageShowRequested);
        connect(classroom, &CloudDiskBridge::hideCloudDisk, this, &CloudDiskWebView::hideCloudDisk);
        m_pBridge = classroom;
    } else {
        m_pBridge = new CloudDiskBridge(this, fromType, this);
        connect(m_pBridge, &CloudDiskBridge::signalFileProfile, this, &CloudDiskWebView::signalFileProfile);
        connect(this, &CloudDiskWebView::signalNotifyWebviewHidePopup, m_pBridge,
                &CloudDiskBridge::slotNotifyPageHidePopup);
    }
    m_pBridge->setObjectName(QStringLiteral("cloudDiskBridge"));
    // Must come before init() below starts the load, so that the page finds its "cloudDisk" object
    // when its scripts run.
    registerObject(m_pBridge, QStringLiteral("cloudDisk"));
    setTheme(fromType == CloudDiskBridge::FromClassroom ? Dark : Light);
    if (fromType == CloudDiskBridge::FromClassroom)
        webPage()->setBackgroundColor(QColor(QStringLiteral("#2c2c2c")));
    if (fromType == CloudDiskBridge::FromStudio)
        captureNonClientArea(CaptionStripHeight);
    init();
}

CloudDiskWebView::~CloudDiskWebView() = default;

QString CloudDiskWebView::pageAddress(const QString &pagePath)
{
    return VyoUtils::getCDNUrl(false) + pagePath;
}

// May run more than once: reloadCloudDisk calls it again for a view that has no page yet, so the
// toolbar is built only the first time.
void CloudDiskWebView::init()
{
    const QString path = pagePathOf(m_eFromType);
    if (!m_pToolBar)
        createToolBar();
    if (path.isEmpty())
        return;
    m_strPagePath = path;
    load(pageAddress(path), QString());
}

// The button and the line are children of the toolbar, and the toolbar is a child of the view, so
// Qt deletes them all with it.
void CloudDiskWebView::createToolBar()
{
    m_pToolBar = new QWidget(this);
    m_pToolBar->setObjectName(QStringLiteral("cloudToolBar"));
    auto *layout = new QHBoxLayout(m_pToolBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignVCenter);
    const bool classroom = m_eFromType == CloudDiskBridge::FromClassroom;
    layout->setSpacing(classroom ? 16 : 10);
    m_pReloadButton = new VyoReloadButton(classroom, m_pToolBar);
    m_pReloadButton->setObjectName(QStringLiteral("reloadBtn"));
    m_pReloadButton->setCursor(Qt::PointingHandCursor);
    if (classroom) {
        m_pReloadButton->setFixedSize(76, 24);
        m_pReloadButton->setLabelText(tr("Reload"));
        m_pReloadButton->setStyleSheet(QLatin1String(kClassroomReloadStyle));
    } else {
        m_pReloadButton->setFixedSize(18, 18);
        m_pReloadButton->setToolTip(tr("Reload"));
        m_pReloadButton->setStyleSheet(QLatin1String(kReloadStyle));
    }
    connect(m_pReloadButton, &QPushButton::clicked, this, &CloudDiskWebView::onReloadClicked);
    layout->addWidget(m_pReloadButton);
    auto *line = new QFrame(m_pToolBar);
    line->setObjectName(QStringLiteral("line"));
    line->setStyleSheet(QStringLiteral("border: 1px solid #D3D3D3;"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedSize(1, 12);
    layout->addWidget(line);
    // The position is worked out from the toolbar's width, so its size has to be settled before
    // adjustToolBarPos runs.
    m_pToolBar->adjustSize();
    m_pToolBar->raise();
    adjustToolBarPos();
}

void CloudDiskWebView::onReloadClicked()
{
    // The button rests for ReloadPauseMs, so quick clicks do not pile up reloads. It comes back
    // after that time whether or not the page has loaded.
    m_pReloadButton->setEnabled(false);
    // With the view as context object, the timer does nothing if the view is destroyed during the
    // pause.
    QTimer::singleShot(ReloadPauseMs, this, [this] { m_pReloadButton->setEnabled(true); });
    reload();
}

// Its right edge 114 px in from the view's, 15 px down.
void CloudDiskWebView::adjustToolBarPos()
{
    // A resize can arrive before init has built the toolbar.
    if (!m_pToolBar)
        return;
    // In a view 1000 px wide, a toolbar of 29 px starts at x = 1000 - 1 - 114 - 29 = 856. In a
    // view narrower than its width plus 115 px, x turns negative and the toolbar is cut off at the
    // left.
    m_pToolBar->move(width() - 1 - 114 - m_pToolBar->width(), 15);
    m_pToolBar->show();
    m_pToolBar->raise();
}

void CloudDiskWebView::resizeEvent(QResizeEvent *event)
{
    VyoWebView::resizeEvent(event);
    adjustToolBarPos();
}

// An empty address means that no page was ever loaded, and reload() would have nothing to repeat;
// such a view is sent through init instead.
void CloudDiskWebView::refreshWebpage()
{
    const QUrl address = webPage()->url();
    qInfo().noquote() << QStringLiteral("---im clouddisk print: %1 loadFinish flag %2")
                             .arg(address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                             .arg(isLoadedFinished() ? 1 : 0);
    if (address.isEmpty())
        reloadCloudDisk();
    else
        reload();
}

void CloudDiskWebView::reloadCloudDisk()
{
    // A hidden view is left alone, so its page is not fetched before someone looks at it. A view
    // that already has an address keeps its page.
    if (isVisible() && webPage()->url().isEmpty())
        init();
}

// Reports success without calling the base class, so the widget stays as it is and its page is
// kept.
bool CloudDiskWebView::close()
{
    qDebug() << "close";
    return true;
}

void CloudDiskWebView::slotFileInfo(const QString &data)
{
    emit signalFileInfo(data);
}

void CloudDiskWebView::downloadFile(const QString &, const QString &, const QString &fileName, const QString &)
{
    bool replace = false;
    m_pBridge->askSavePath(CloudDiskDownloadAddress::plainFileName(fileName), &replace);
}

void CloudDiskWebView::dataDownload(const QString &urlPath)
{
    QString why;
    // Checked before the dialog, so the user is not asked for a place to save an address that is
    // refused.
    const QUrl address = CloudDiskDownloadAddress::forDownloadPath(urlPath, &why);
    if (address.isEmpty()) {
        qInfo().noquote() << "cloud disk download refused:" << why;
        return;
    }
    bool replace = false;
    m_pBridge->askSavePath(CloudDiskDownloadAddress::plainFileName(address.fileName(QUrl::FullyDecoded)), &replace);
}

void CloudDiskWebView::shareFile(const QString &data)
{
    CloudDiskPageRequests::shareRecord(data, VyoEngine::CoreEngine::instance()->getUserId());
}

void CloudDiskWebView::webShare(const QString &jsonStr)
{
    CloudDiskPageRequests::sharedItem(jsonStr);
}

void CloudDiskWebView::exportFiles(const QString &jsonStr)
{
    CloudDiskPageRequests::exportedFile(jsonStr, VyoEngine::CoreEngine::instance()->getUserId());
}

void CloudDiskWebView::openResourceCenterFolder(const QString &) {}

// A sub-widget opens only a page of the service.
void CloudDiskWebView::readSubWidget(const char *variant, const QString &url, const QString &size)
{
    QString why;
    // The address is parsed strictly, so a malformed one is refused rather than repaired into
    // something else.
    if (!ServiceAddress::isAllowed(QUrl(url, QUrl::StrictMode), &why)) {
        qInfo().noquote() << variant << "sub-widget address refused:" << why;
        return;
    }
    // The size is the page's own text: an empty one counts as 740 x 600, and each side is held to
    // 0..8192.
    const QSize area = CloudDiskPageRequests::subWidgetSize(size);
    qInfo().noquote() << variant << "sub-widget" << area.width() << "x" << area.height();
}

void CloudDiskWebView::openHomeworkSubWidget(const QString &url, const QString &size)
{
    readSubWidget("homework", url, size);
}

void CloudDiskWebView::openExamSubWidget(const QString &url, const QString &size)
{
    readSubWidget("exam", url, size);
}

// Homework and exam pages share one stored key, so whichever call comes last replaces the other's.
void CloudDiskWebView::setHomeworkReloadMainWidgetCbKey(const QString &cbkey)
{
    m_strReloadMainWidgetCbKey = cbkey;
}

void CloudDiskWebView::setExamReloadMainWidgetCbKey(const QString &cbkey)
{
    m_strReloadMainWidgetCbKey = cbkey;
}
