#include "desktopOrAppSourceItemWidget.h"

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/pictures/WindowPreviewWorker.h"

#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "VyoUtils.h"
#include "capture/CSSCaptureType.h"
#include "capture/grabwindow/XcbScreenGrabber.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QSize kTileSize(154, 112);
const QSize kPictureSize(148, 84);
const int kTitleHeight = 22;

} // namespace

desktopOrAppSourceItemWidget::desktopOrAppSourceItemWidget(QString sceneId, QString channelId, int index,
                                                           shareScreenInfo target, QWidget *hostWindow,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_iIndex(index)
    , m_target(target)
    , m_pHostWindow(hostWindow)
{
    initUI();
    if (m_target.type == SourceType::SharedScreen)
        prepareDesktop();
    else if (m_target.type == SourceType::SharedWindow)
        prepareWindow();
}

desktopOrAppSourceItemWidget::~desktopOrAppSourceItemWidget()
{
    if (m_pCapture)
        m_pCapture->stopCapture();
    releasePreview();
}

int desktopOrAppSourceItemWidget::nodeKind() const
{
    if (m_target.type == SourceType::SharedScreen)
        return CustomImageNodeWidget::DesktopShare;
    if (m_target.type == SourceType::SharedWindow)
        return CustomImageNodeWidget::WindowShare;
    return CustomImageNodeWidget::PlainHolder;
}

void desktopOrAppSourceItemWidget::initUI()
{
    setFixedSize(kTileSize);
    setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pImageNode = new CustomImageNodeWidget(QString(), kPictureSize, nodeKind(), 3, 8, 10, this);
    m_pImageNode->setObjectName(QStringLiteral("shareImageNode"));
    m_pImageNode->setIndex(m_iIndex);
    connect(m_pImageNode, &CustomImageNodeWidget::signalItemClicked, this,
            &desktopOrAppSourceItemWidget::slotClickedImage);

    // Titles are other programs' texts: never rich text.
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setFixedSize(width(), kTitleHeight);
    m_pTitleLabel->setAlignment(Qt::AlignBottom | Qt::AlignCenter);
    m_pTitleLabel->setStyleSheet(QStringLiteral("QLabel{background-color: transparent;color: #000000;line-height: "
                                                "17px;font-size: 12px;font-weight: normal;}"));
    m_pTitleLabel->setText(
        m_pTitleLabel->fontMetrics().elidedText(m_target.target.title, Qt::ElideRight, m_pTitleLabel->width() - 4));

    layout->addWidget(m_pImageNode);
    layout->addWidget(m_pTitleLabel);
}

void desktopOrAppSourceItemWidget::setSelected(bool selected)
{
    if (m_pImageNode)
        m_pImageNode->setSelected(selected);
}

void desktopOrAppSourceItemWidget::slotClickedImage(int index, bool bSelected)
{
    emit signalClickedItem(index, bSelected);
}

// ---- screen tiles ----

void desktopOrAppSourceItemWidget::prepareDesktop()
{
    QList<QWidget *> excluded;
    if (QWidget *mainWindow = VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr()))
        excluded.append(mainWindow);
    if (m_pHostWindow)
        excluded.append(m_pHostWindow);
    const int screen = m_target.target.monitorIndex;
    m_pCapture = std::make_shared<CSSCaptureType>(-1, -1 - screen, screen, SSCapture_Screen, m_target.target.hwnd,
                                                  excluded, false);
    m_pCapture->startCapture();
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &desktopOrAppSourceItemWidget::onRefreshDesktopImage);
}

// Pictures of odd shapes that covering would enlarge stay as they are.
QSize desktopOrAppSourceItemWidget::preScaledSize(const QSize &picture, const QSize &node)
{
    const int w = 3 * node.width();
    const int h = 3 * node.height();
    if (picture.isEmpty() || (picture.width() <= w && picture.height() <= h))
        return picture;
    const double ratio = double(picture.width()) / picture.height();
    const QSize covering = ratio > double(w) / h ? QSize(int(h * ratio), h) : QSize(w, int(w / ratio));
    if (covering.width() > picture.width() || covering.height() > picture.height())
        return picture;
    return covering;
}

void desktopOrAppSourceItemWidget::onRefreshDesktopImage()
{
    if (!m_pCapture)
        return;
    QImage picture;
    m_pCapture->getImg(picture);
    const QSize size = preScaledSize(picture.size(), m_pImageNode->size());
    if (size != picture.size())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ++m_iRefreshCount;
    m_pImageNode->setThumbnailImage(picture);
    if (m_iRefreshCount >= kRefreshPictures)
        closeCapture();
    update();
}

// The still picture stays; the capture is left for good.
void desktopOrAppSourceItemWidget::closeCapture()
{
    m_refreshTimer.stop();
    m_pCapture->close();
    m_pCapture.reset();
}

void desktopOrAppSourceItemWidget::showEvent(QShowEvent *event)
{
    if (m_pCapture)
        m_refreshTimer.start();
    QWidget::showEvent(event);
}

// ---- window tiles ----

void desktopOrAppSourceItemWidget::prepareWindow()
{
    m_pGrabber = std::make_shared<XcbScreenGrabber>();
    m_target.target.processId = m_pGrabber->windowProcessId(m_target.target.hwnd);
    if (!m_target.target.thumbnail.isNull())
        m_windowPicture = m_target.target.thumbnail.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    registerThumbnail();
    setMouseTracking(true);
}

bool desktopOrAppSourceItemWidget::registerThumbnail()
{
    releasePreview();
    const quint64 window = m_target.target.hwnd;
    if (!m_pGrabber || !m_pGrabber->isWindow(window)) {
        qWarning() << "DwmRegisterThumbnail failed";
        return false;
    }
    m_windowSize = m_pGrabber->windowRect(window).size();
    m_bWindowGone = false;
    m_pPreviewWorker = new WindowPreviewWorker(window, m_pGrabber);
    m_pPreviewWorker->moveToThread(&m_previewThread);
    connect(&m_previewThread, &QThread::finished, m_pPreviewWorker, &QObject::deleteLater);
    connect(m_pPreviewWorker, &WindowPreviewWorker::pictureReady, this, &desktopOrAppSourceItemWidget::onLivePicture);
    connect(m_pPreviewWorker, &WindowPreviewWorker::windowGone, this, &desktopOrAppSourceItemWidget::onWindowGone);
    m_previewThread.start();
    QMetaObject::invokeMethod(m_pPreviewWorker, &TimedGrabWorker::open, Qt::QueuedConnection);
    return true;
}

bool desktopOrAppSourceItemWidget::updateThumbnail()
{
    if (!m_pPreviewWorker || m_bWindowGone || m_windowSize.isEmpty()) {
        qDebug() << "DwmUpdateThumbnailProperties failed";
        return false;
    }
    const qreal ratio = VyoUtils::screenDeviceRatio(m_pHostWindow ? m_pHostWindow.data() : this);
    const ThumbnailPlacement placement =
        ThumbnailPlacement::compute(size(), visibleRegion().boundingRect(), m_windowSize, ratio);
    const bool moved = placement.shown != m_placement.shown || placement.source != m_placement.source;
    m_placement = placement;
    m_pPreviewWorker->setPlacement(placement.source, placement.shown.size());
    if (placement.visible)
        startPreview();
    else
        stopPreview();
    if (moved) {
        m_livePicture = QImage();
        update();
    }
    return true;
}

// The worker is deleted on its thread as the thread ends.
void desktopOrAppSourceItemWidget::releasePreview()
{
    m_previewThread.quit();
    m_previewThread.wait();
    m_pPreviewWorker = nullptr;
    m_bPreviewRunning = false;
}

void desktopOrAppSourceItemWidget::startPreview()
{
    if (m_bPreviewRunning || !m_pPreviewWorker)
        return;
    m_bPreviewRunning = true;
    QMetaObject::invokeMethod(m_pPreviewWorker, &TimedGrabWorker::startCapture, Qt::QueuedConnection);
}

void desktopOrAppSourceItemWidget::stopPreview()
{
    if (!m_bPreviewRunning || !m_pPreviewWorker)
        return;
    m_bPreviewRunning = false;
    QMetaObject::invokeMethod(m_pPreviewWorker, &TimedGrabWorker::stopCapture, Qt::QueuedConnection);
}

void desktopOrAppSourceItemWidget::onLivePicture(const QImage &picture, const QSize &windowSize)
{
    if (windowSize != m_windowSize) {
        m_windowSize = windowSize;
        updateThumbnail();
        return;
    }
    // Pictures cut for an earlier placement are dropped.
    if (picture.size() != m_placement.shown.size())
        return;
    m_livePicture = picture;
    update();
}

// The tile stays, without a picture; clicks still report it.
void desktopOrAppSourceItemWidget::onWindowGone()
{
    m_bWindowGone = true;
    m_bPreviewRunning = false;
    m_livePicture = QImage();
    update();
}

void desktopOrAppSourceItemWidget::hideEvent(QHideEvent *event)
{
    stopPreview();
    QWidget::hideEvent(event);
}

void desktopOrAppSourceItemWidget::paintEvent(QPaintEvent *event)
{
    if (nodeKind() == CustomImageNodeWidget::WindowShare) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (!m_windowPicture.isNull()) {
            const QRect area = rect().adjusted(3, 3, -3, -kTitleHeight);
            painter.drawImage(area.left() + (area.width() - m_windowPicture.width()) / 2,
                              area.top() + (area.height() - m_windowPicture.height()) / 2, m_windowPicture);
        } else if (updateThumbnail() && !m_livePicture.isNull()) {
            const qreal ratio = VyoUtils::screenDeviceRatio(m_pHostWindow ? m_pHostWindow.data() : this);
            QImage shown = m_livePicture;
            shown.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(m_placement.shown.topLeft()) / ratio, shown);
        }
    }
    QWidget::paintEvent(event);
}
