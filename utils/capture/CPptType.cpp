/*
 * Turns the description of a slide package into the address of a web player, opens it in an
 * off-screen view, and passes page turns, clicks and sizes to that view. load picks the player
 * from the kind of package and builds the address to suit it. The captured picture is read
 * straight from the view whenever it is asked for. The first page report, in slotPageChanged,
 * releases a page request that turntoPage had to hold back.
 */
#include "CPptType.h"

#include "PPTWebview.h"
#include "VyoUtils.h"

#include <QUrl>
#include <QUrlQuery>

#include <limits>

namespace {

constexpr int kDefaultPlayer = 0;
constexpr int kCPptTypePackageV10 = 10;
constexpr int kCPptTypeOnlinePlayer = 11;

int playerVersion(const QString &kind)
{
    if (kind == QLatin1String("vyo-ppt-i10"))
        return kCPptTypePackageV10;
    if (kind == QLatin1String("vyo-ppt-ippt"))
        return kCPptTypeOnlinePlayer;
    // An unknown or empty kind is not an error; it is opened by plain address, without a player
    // version.
    return kDefaultPlayer;
}

} // namespace

CPptType::CPptType(int sceneId, int channelId, QWidget *parent)
    : CPptType(sceneId, channelId, new PPTWebview(true, parent))
{
}

CPptType::CPptType(int sceneId, int channelId, PPTWebview *view)
    : CFileBase(nullptr)
    , m_pView(view)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    m_eMergeType = NO_MERGE;
    // Linked before any load, so the first page report cannot be missed.
    connect(m_pView, &PPTWebview::pageChanged, this, &CPptType::slotPageChanged);
    connect(m_pView, &PPTWebview::playVideo, this, &CPptType::playVideo);
}

CPptType::~CPptType()
{
    // Deleted from the event loop, not at once, so a signal the view may be delivering right now
    // can finish first.
    m_pView->deleteLater();
    m_pView = nullptr;
}

bool CPptType::load(QString path, bool snapshot)
{
    // Description and kind come from the base's members and go in as copies of their own.
    return load(path, QJsonObject(m_jsonDataFile), QString(m_strPptType), snapshot);
}

bool CPptType::getImg(QImage &out)
{
    out = m_pView->capturedImage();
    return true;
}

QRect CPptType::getImgRect()
{
    const QImage picture = m_pView->capturedImage();
    // Until the view has captured something, callers get a usable 100 x 100 rectangle in place of
    // an empty one.
    return picture.width() == 0 ? QRect(0, 0, 100, 100) : picture.rect();
}

void CPptType::turntoNext()
{
    m_pView->turnToNextStep();
}

void CPptType::turntoPre()
{
    m_pView->turnToPrevStep();
}

void CPptType::turntoPage(unsigned page)
{
    if (!m_bFirstPageSeen) {
        // Only the latest request is kept: asking for 3 and then 5 before the first report turns
        // to 5.
        m_iPendingPage = int(page);
        return;
    }
    m_pView->turnToPage(int(page));
}

void CPptType::animationClick(int x, int y)
{
    m_pView->setOsrWidgetClick(x, y);
}

void CPptType::animationMove(int x, int y)
{
    m_pView->setOsrMouseMove(x, y);
}

void CPptType::resize(QSize size)
{
    // Without a known slide size there is no shape to keep, so the given size is used as it is.
    if (m_iSlideWidth <= 0 || m_iSlideHeight <= 0) {
        m_pView->setOsrResize(size.width(), size.height());
        return;
    }
    // The height is kept and the width follows the slide's shape; the given width is not used. A
    // 1280 x 720 slide at height 900 gets width 1600. The 64-bit product cannot overflow, and the
    // result is held between 0 and the largest int.
    const qint64 width = qint64(size.height()) * m_iSlideWidth / m_iSlideHeight;
    m_pView->setOsrResize(int(qBound<qint64>(0, width, std::numeric_limits<int>::max())), size.height());
}

int CPptType::currentPage()
{
    return m_pView->currentPage();
}

void CPptType::slotPageChanged(int page)
{
    // Emitted before the flag is set: a receiver that directly asks for a page during the first
    // report has its request held and then served below.
    emit pageChanged(page);
    if (m_bFirstPageSeen)
        return;
    // Must be set before turntoPage runs below, which would otherwise just store the page again.
    m_bFirstPageSeen = true;
    const int pending = m_iPendingPage;
    m_iPendingPage = -1;
    if (pending >= 0 && pending != page)
        turntoPage(unsigned(pending));
}

bool CPptType::load(const QString &path, const QJsonObject &description, const QString &kind, bool snapshot)
{
    if (m_jsonDataFile.isEmpty())
        return false;
    const int version = playerVersion(kind);
    // Nothing is opened for a package without this part, yet the result is true; false means there
    // was no description at all.
    if (!description.contains(QLatin1String("HTML5")))
        return true;
    const QJsonObject html5 = description.value(QLatin1String("HTML5")).toObject();
    const QString root = html5.value(QLatin1String("rootPath")).toString();
    m_iSlideWidth = html5.value(QLatin1String("width")).toInt();
    m_iSlideHeight = html5.value(QLatin1String("height")).toInt();
    // With path "a/" and root "b" the online player is given "a/b", the others "a/b/index.html".
    const QString entry = version == kCPptTypeOnlinePlayer ? path + root : path + root + QStringLiteral("/index.html");
    // Without a content service the address would be a bare path, which the
    // view could take for a local file.
    if (VyoUtils::getCDNUrl(false).isEmpty()) {
        qWarning("CPptType: no content-service address; the slide package is not opened");
        return true;
    }

    // The snapshot link exists only while the latest online load asked for snapshots. Repeated
    // snapshot loads keep it single, so each result arrives once.
    if (version == kCPptTypeOnlinePlayer) {
        if (snapshot)
            connect(m_pView, &PPTWebview::sigSnapShotFinished, this, &CPptType::sigSnapShotFinished,
                    Qt::UniqueConnection);
        else
            disconnect(m_pView, &PPTWebview::sigSnapShotFinished, this, &CPptType::sigSnapShotFinished);
        openIpptFile(entry, html5.value(QLatin1String("playVersion")).toString(), snapshot);
    } else if (version == kCPptTypePackageV10) {
        openH5pptV10File(entry);
    } else {
        m_pView->openAddress(VyoUtils::getCDNUrl(false) + QLatin1Char('/') + entry);
    }
    return true;
}

void CPptType::openH5pptV10File(const QString &entry)
{
    QUrl address(entry);
    QUrlQuery query(address);
    // A "video" value already in the entry is kept; the default is added only when there is none.
    if (!query.hasQueryItem(QStringLiteral("video")))
        query.addQueryItem(QStringLiteral("video"), QStringLiteral("2"));
    address.setQuery(query);
    m_pView->setPptVersion(kCPptTypePackageV10);
    m_pView->initHtml(VyoUtils::getCDNUrl(false) + QLatin1Char('/') + address.toString(QUrl::FullyEncoded));
}

void CPptType::openIpptFile(QString entry, const QString &playVersion, bool snapshot)
{
    if (entry.startsWith(QLatin1Char('/')))
        entry.remove(0, 1);
    QUrl address;
    // The path starts with a slash, so none is put between it and the service address below.
    address.setPath(QStringLiteral("/client/ippt/%1/").arg(playVersion));
    // The entry goes fully encoded, so its own '&', '+' and '%' stay inside it.
    QUrlQuery query;
    // Slashes stay readable and the rest is encoded: "a&b/c d" becomes "a%26b/c%20d".
    query.addQueryItem(QStringLiteral("file"), QString::fromLatin1(QUrl::toPercentEncoding(entry, "/")));
    query.addQueryItem(QStringLiteral("video"), QStringLiteral("2"));
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("ocuvi"));
    if (snapshot)
        query.addQueryItem(QStringLiteral("snapshot"), QStringLiteral("true"));
    address.setQuery(query);
    m_pView->setPptVersion(kCPptTypeOnlinePlayer);
    m_pView->initHtml(VyoUtils::getCDNUrl(false) + address.toString(QUrl::FullyEncoded));
}
