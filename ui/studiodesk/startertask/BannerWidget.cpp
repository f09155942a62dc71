#include "BannerWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "vyocommonlib/vyocommonlib.h"

#include "CommonWebProxy.h"
#include "SettingsDataManager.h"
#include "VyoUtils.h"
#include "WebProxyEngine.h"
#include "capture/CSaTrack.h"

#include <QApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QUrl>

namespace {

const QSize kBannerSize(186, 40);
const int kDefaultMaxBanners = 10;
const qint64 kDefaultMaxPosterPixels = 4096LL * 4096;
const char kBannerListPath[] = "/api/v1/banner/list";

qint64 bannerSetting(const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 value =
        SettingsDataManager::Instance()->getConfigValue(key, QString::number(fallback)).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

const QString BannerWidget::MaxBannersKey = QStringLiteral("banner/maxBanners");
const QString BannerWidget::MaxPosterPixelsKey = QStringLiteral("banner/maxPosterPixels");

BannerWidget::BannerWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kBannerSize);
    setCursor(Qt::PointingHandCursor);
    hide();

    m_pWebProxyEngine = VyoEngine::WebProxyEngine::createInstance(this);
    m_pWebProxyEngine->setExecutedInThread(true);
    connect(m_pWebProxyEngine, &VyoEngine::WebProxyEngine::signalDownloadFailed, this,
            &BannerWidget::slotDownloadFailed);
    connect(m_pWebProxyEngine, &VyoEngine::WebProxyEngine::signalDownloadFinished, this,
            &BannerWidget::slotDownloadFinished);

    requestBanners();

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &BannerWidget::slotTimeOut);
    m_pAnimation = new QPropertyAnimation(this, "targetWidth", this);
    m_pAnimation->setObjectName(QStringLiteral("bannerSlide"));
    m_pAnimation->setStartValue(0);
    m_pAnimation->setEndValue(width());
    m_pAnimation->setDuration(SlideMs);
    m_pAnimation->setEasingCurve(QEasingCurve::OutCirc);
    connect(m_pAnimation, &QPropertyAnimation::valueChanged, this, &BannerWidget::slotAnimating);
    connect(m_pAnimation, &QPropertyAnimation::finished, this, &BannerWidget::slotAnimationOver);
}

BannerWidget::~BannerWidget()
{
    disconnect(this);
}

void BannerWidget::requestBanners()
{
    auto *request = new CommonWebProxy(this);
    connect(request, &CommonWebProxy::signalCommonRequestSucced, this, [this, request](const QByteArray &reply) {
        request->deleteLater();
        slotRequestBannerInfoFinished(reply);
    });
    const auto failed = [request] {
        request->deleteLater();
        qInfo() << "request banner info failed";
    };
    connect(request, &CommonWebProxy::signalCommonRequestFailed, this, failed);
    connect(request, &CommonWebProxy::signalServerReturnError, this, failed);
    const QJsonObject body{{QStringLiteral("size"), QStringLiteral("sm")}};
    request->sendRequest(QStringLiteral("%1%2").arg(VyoUtils::getOcuviDomainUrl(1), QLatin1String(kBannerListPath)),
                         QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void BannerWidget::slotRequestBannerInfoFinished(const QByteArray &resData)
{
    const QJsonObject data = QJsonDocument::fromJson(resData).object().value(QStringLiteral("data")).toObject();
    const QJsonArray banners = data.value(QStringLiteral("banners")).toArray();
    if (data.isEmpty() || banners.isEmpty()) {
        hide();
        emit signalVisibilityChanged(false);
        return;
    }
    // Every poster stays in memory while the banner lives: take a bounded few.
    const qint64 cap = bannerSetting(MaxBannersKey, kDefaultMaxBanners);
    if (banners.size() > cap)
        qInfo() << "banner list of" << banners.size() << "cut to" << cap;
    for (const QJsonValue &banner : banners) {
        if (m_bannerList.size() >= cap)
            break;
        m_bannerList.append(std::make_shared<BannerInfo>(BannerInfo::fromJson(banner.toObject())));
    }
    m_iDownloadIndex = 0;
    downloadNextPoster();
}

void BannerWidget::downloadNextPoster()
{
    m_pWebProxyEngine->downloadFile(m_bannerList.at(m_iDownloadIndex)->poster, QString());
}

void BannerWidget::slotDownloadFinished(QByteArray bytes)
{
    if (m_iDownloadIndex >= 0 && m_iDownloadIndex < m_bannerList.size()) {
        BannerInfo &info = *m_bannerList.at(m_iDownloadIndex);
        info.image = vyocommonlib::readBoundedImage(bytes, bannerSetting(MaxPosterPixelsKey, kDefaultMaxPosterPixels));
        info.bLoaded = !info.image.isNull();
    }
    slotDownloadFailed();
}

// Also the common end of every poster's download, loaded or not.
void BannerWidget::slotDownloadFailed()
{
    if (m_iDownloadIndex < 0 || m_iDownloadIndex >= m_bannerList.size())
        return;
    if (m_iDownloadIndex + 1 < m_bannerList.size()) {
        ++m_iDownloadIndex;
        downloadNextPoster();
        return;
    }
    m_iDownloadIndex = m_bannerList.size();
    postersDone();
}

void BannerWidget::postersDone()
{
    for (int i = m_bannerList.size() - 1; i >= 0; --i) {
        if (!m_bannerList.at(i)->bLoaded)
            m_bannerList.remove(i);
    }
    if (m_bannerList.isEmpty()) {
        qInfo() << "no banner poster loaded";
        return;
    }
    m_iCurrentIndex = 0;
    update();
    show();
    emit signalVisibilityChanged(true);
    if (m_bannerList.size() > 1)
        m_pTimer->start(RotateMs);
}

bool BannerWidget::isRotating() const
{
    return m_pTimer->isActive() || m_bAnimating;
}

int BannerWidget::nextIndex() const
{
    return m_bannerList.isEmpty() ? -1 : (m_iCurrentIndex + 1) % m_bannerList.size();
}

void BannerWidget::slotTimeOut()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
    m_bAnimating = true;
    m_pAnimation->start();
}

void BannerWidget::slotAnimating()
{
    repaint();
}

void BannerWidget::slotAnimationOver()
{
    m_iCurrentIndex = nextIndex();
    update();
    m_bAnimating = false;
    m_pTimer->start(RotateMs);
}

void BannerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void BannerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_bPressed = false;
    if ((event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        return;
    // Past half of a slide the incoming banner is the one on show.
    openBanner(m_bAnimating && m_iTargetWidth > width() / 2 ? nextIndex() : m_iCurrentIndex);
}

// Links open through the studio's browser handler (http and https only); a
// client token goes only into a page of the configured web site.
void BannerWidget::openBanner(int index)
{
    if (index < 0 || index >= m_bannerList.size())
        return;
    const BannerInfo &info = *m_bannerList.at(index);
    EVENTPARAMS params;
    params.insert(QStringLiteral("operation_type"), QStringLiteral("click_banner"));
    params.insert(QStringLiteral("banner_id"), info.bannerId);
    CSaTrack::CreateInstance()->track(QStringLiteral("Ocuvi_Banner"), params);
    m_strLink = info.link;
    if (info.params.isEmpty()) {
        emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(QUrl::fromUserInput(m_strLink).toString());
        return;
    }
    m_paramList = info.params.split(QLatin1Char(','));
    if (m_paramList.contains(QStringLiteral("ctoken")))
        TeamManager::instance()->openWebPageWithCToken(
            QString(m_strLink).replace(QStringLiteral("{{ctoken}}"), QStringLiteral("{ctoken}")));
}

QPixmap BannerWidget::posterPixmap(int index) const
{
    QPixmap pixmap(size());
    pixmap.fill(Qt::transparent);
    if (index < 0 || index >= m_bannerList.size() || m_bannerList.at(index)->image.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_bannerList.at(index)->image);
    return pixmap;
}

void BannerWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!m_bAnimating) {
        if (m_iCurrentIndex >= 0 && m_iCurrentIndex < m_bannerList.size()
            && !m_bannerList.at(m_iCurrentIndex)->image.isNull()) {
            const qreal ratio = painter.device()->devicePixelRatioF();
            const QImage scaled = m_bannerList.at(m_iCurrentIndex)->image.scaled(
                (QSizeF(size()) * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(rect(), scaled);
        }
        painter.end();
        QWidget::paintEvent(event);
        return;
    }
    const int w = qBound(0, m_iTargetWidth, width());
    const QPixmap current = posterPixmap(m_iCurrentIndex);
    const QPixmap next = posterPixmap(nextIndex());
    QImage slide(size(), QImage::Format_RGBA8888);
    slide.fill(Qt::transparent);
    QPainter slider(&slide);
    slider.drawPixmap(QPoint(0, 0), current, QRect(w, 0, width() - w, height()));
    slider.drawPixmap(QPoint(width() - w, 0), next, QRect(0, 0, w, height()));
    slider.end();
    painter.drawImage(rect(), slide);
}
