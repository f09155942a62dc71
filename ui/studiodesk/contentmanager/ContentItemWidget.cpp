#include "ContentItemWidget.h"

#include "BridgeConnector.h"
#include "EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "SourceType.h"
#include "SupportedFileType.h"
#include "channelmanager/CustomImageNodeWidget.h"
#include "contentmanager/ContentItemTagWidget.h"
#include "renderlog/OcuviRenderLog.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const char kSelectionFrame[] = ":/res/resources/newui/channel/itemselect.png";
// A play position this close to the end starts the file again next time.
const qint64 kEndMarginMs = 1000;

struct KindPicture
{
    int kind;
    const char *picture;
};

const KindPicture kContentItemWidgetPlaceholders[] = {
    {SourceType::LocalCamera, "camera"},   {SourceType::NetworkCamera, "camera"},
    {SourceType::Video, "video"},          {SourceType::Audio, "audio"},
    {SourceType::SharedScreen, "screen"},  {SourceType::SharedWindow, "screen"},
    {SourceType::AirPlayMirror, "air"},    {SourceType::AndroidMirror, "air"},
};

// Documents by file kind; these pictures carry no text of a language.
const KindPicture kDocumentPlaceholders[] = {
    {SupportedFileType::WordDocument, "word"}, {SupportedFileType::CloudWordDocument, "word"},
    {SupportedFileType::EBook, "epub"},        {SupportedFileType::CloudEBook, "epub"},
    {SupportedFileType::Pdf, "pdf"},           {SupportedFileType::CloudPdf, "pdf"},
};

bool isSlideShow(int fileType)
{
    return fileType == SupportedFileType::SlideShow || fileType == SupportedFileType::CloudSlideShow;
}

bool isCamera(int sourceType)
{
    return sourceType == SourceType::LocalCamera || sourceType == SourceType::NetworkCamera;
}

bool showsLivePictures(int sourceType)
{
    switch (sourceType) {
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera:
    case SourceType::Video:
    case SourceType::SharedScreen:
    case SourceType::SharedWindow:
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        return true;
    default:
        return false;
    }
}

QString currentPictureLanguage()
{
    return ContentItemWidget::pictureLanguage(SettingsDataManager::Instance()->getLanguage());
}

} // namespace

ContentItemWidget::ContentItemWidget(const QString &sceneId, const QString &channelId, const SourceData &source,
                                     EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_sourceData(source)
    , m_pStore(store)
    , m_iSourceType(source.type)
    , m_strResFolder(QStringLiteral(":/res/resources/newui/spec/"))
{
    initUI();
    installEventFilter(this);
    initConnections();
}

ContentItemWidget::~ContentItemWidget()
{
    qInfo() << "destruct content item widget";
    saveSourceStatus();
}

QString ContentItemWidget::pictureLanguage(const QString &interfaceLanguage)
{
    if (interfaceLanguage == QLatin1String("zh") || interfaceLanguage == QLatin1String("zh-tw"))
        return QStringLiteral("cn");
    return QStringLiteral("en");
}

QString ContentItemWidget::placeholderPath(const SourceData &source, const QString &language)
{
    const QString folder = QStringLiteral(":/res/resources/newui/spec/");
    for (const KindPicture &kind : kContentItemWidgetPlaceholders) {
        if (kind.kind == source.type)
            return QStringLiteral("%1%2_%3.png").arg(folder, QLatin1String(kind.picture), language);
    }
    const bool document =
        source.type == SourceType::SinglePageDocument || source.type == SourceType::MultiPageDocument;
    if (!document)
        return QString();
    if (isSlideShow(source.fileType))
        return QStringLiteral("%1ppt_%2.png").arg(folder, language);
    for (const KindPicture &kind : kDocumentPlaceholders) {
        if (kind.kind == source.fileType)
            return QStringLiteral("%1%2.png").arg(folder, QLatin1String(kind.picture));
    }
    return QString();
}

void ContentItemWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    m_pThumbNode = new CustomImageNodeWidget(QString(), QSize(156, 88), 0, 0, 2, 0, this);
    m_pThumbNode->setObjectName(QStringLiteral("thumbNode"));
    connect(m_pThumbNode, &CustomImageNodeWidget::signalItemClicked, this, [this](int, bool bSelected) {
        if (bSelected)
            emit signalSourceSelected(m_sourceData.sourceId);
    });
    const QString placeholder = placeholderPath(m_sourceData, currentPictureLanguage());
    if (!placeholder.isEmpty())
        m_pThumbNode->setImagePath(placeholder);
    layout->addWidget(m_pThumbNode, 0, Qt::AlignHCenter);

    m_pTagWidget = new ContentItemTagWidget(m_sourceData.type, m_sourceData.fileType, m_sourceData.name,
                                            m_sourceData.ext, this);
    connect(m_pTagWidget, &ContentItemTagWidget::signalDeleteSource, this, &ContentItemWidget::slotDeleteSource);
    connect(m_pTagWidget, &ContentItemTagWidget::signalShowSettings, this, &ContentItemWidget::slotShowSettings);
    connect(m_pTagWidget, &ContentItemTagWidget::signalTagClicked, this, [this] {
        if (!m_bSelected)
            emit signalSourceSelected(m_sourceData.sourceId);
    });
    layout->addWidget(m_pTagWidget, 0);
}

void ContentItemWidget::initConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalUpdateMediaDuration, this, &ContentItemWidget::slotUpdateMediaDuration);
    connect(hub, &BridgeConnector::signalUpdateMediaSliderValue, this,
            &ContentItemWidget::slotUpdateMediaSliderValue);
    connect(hub, &BridgeConnector::signalUpdatePPTSourceThumbnail, this, &ContentItemWidget::slotPPTSourceThumbnail);
    connect(hub, &BridgeConnector::signalGetMultiPageDocBaseSize, this,
            &ContentItemWidget::slotGetMultiPageDocBaseSize);
    connect(hub, &BridgeConnector::signalWebCameraStateChanged, this,
            &ContentItemWidget::slotWebCameraStateChanged);
    connect(hub, &BridgeConnector::signalUpdateSourceThumbnail, this,
            [this](QString sourceId, QImage &image) { showLiveThumbnail(sourceId, image); });
    connect(hub, &BridgeConnector::signalRequestSourceThumb, this,
            [this](QString channelId, QString sourceId) { answerThumbnailRequest(channelId, sourceId); });
}

void ContentItemWidget::setSelectedState(bool bSelected)
{
    m_bSelected = bSelected;
    update();
}

bool ContentItemWidget::containsGlobalPoint(const QPoint &globalPos) const
{
    return rect().contains(mapFromGlobal(globalPos));
}

void ContentItemWidget::setLostState(bool bLost)
{
    qInfo() << "setLostState";
    if (bLost == m_bLost)
        return;
    m_bLost = bLost;
    if (!isCamera(m_iSourceType))
        return;
    const QString picture = bLost ? QStringLiteral("%1camera_lost_%2.png") : QStringLiteral("%1camera_%2.png");
    if (!m_pThumbNode)
        return;
    m_pThumbNode->setImagePath(picture.arg(m_strResFolder, currentPictureLanguage()));
    qInfo() << "setLostState over";
}

void ContentItemWidget::slotWebCameraStateChanged(QString sceneId, QString channelId, QString sourceId, bool bLost)
{
    if (sceneId != m_strSceneId || channelId != m_strChannelId || sourceId != m_sourceData.sourceId
        || m_iSourceType != SourceType::NetworkCamera)
        return;
    setLostState(bLost);
}

void ContentItemWidget::slotUpdateMediaDuration(QString sourceId, int duration)
{
    if (sourceId == m_sourceData.sourceId && duration > 0)
        m_llMediaDuration = duration;
}

void ContentItemWidget::slotUpdateMediaSliderValue(QString sourceId, int value)
{
    if (sourceId == m_sourceData.sourceId)
        m_sourceData.mediaPosition = qMin<qint64>(value, m_llMediaDuration);
}

void ContentItemWidget::saveSourceStatus()
{
    if (m_iSourceType == SourceType::Video || m_iSourceType == SourceType::Audio) {
        qint64 &position = m_sourceData.mediaPosition;
        if (position < 0 || (m_llMediaDuration > 0 && m_llMediaDuration - position <= kEndMarginMs))
            position = 0;
        if (!m_pStore->setSourceMediaPosition(m_strSceneId, m_strChannelId, m_sourceData.sourceId, position))
            qInfo() << "update av source position failed";
        return;
    }
    if (m_iSourceType == SourceType::MultiPageDocument
        && !m_pStore->setSourceCurrentPage(m_strSceneId, m_strChannelId, m_sourceData.sourceId,
                                           m_sourceData.currentPage))
        qInfo() << "update multi-page doc source current page failed";
}

void ContentItemWidget::slotGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight)
{
    if (sourceId != m_sourceData.sourceId)
        return;
    iWidth = m_iDocBaseWidth;
    iHeight = m_iDocBaseHeight;
}

// The first page a slide show renders becomes the tile's picture.
void ContentItemWidget::slotPPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex)
{
    if (sourceId != m_sourceData.sourceId || iPageIndex != 0 || image.isNull() || !m_pThumbNode)
        return;
    m_pThumbNode->setThumbnailImage(image);
}

void ContentItemWidget::showLiveThumbnail(const QString &sourceId, const QImage &image)
{
    if (sourceId != m_sourceData.sourceId || m_bLost || !showsLivePictures(m_iSourceType))
        return;
    const OcuviRenderLog::Scope trace("thumbnail.receive", this, -1, -1);
    trace.image("input", image);
    trace.mark("target", qint64(reinterpret_cast<quintptr>(m_pThumbNode)));
    if (m_pThumbNode)
        m_pThumbNode->setThumbnailImage(image.copy());
}

void ContentItemWidget::answerThumbnailRequest(const QString &channelId, const QString &sourceId)
{
    if (channelId != m_strChannelId || sourceId != m_sourceData.sourceId || !m_pThumbNode)
        return;
    QImage picture = m_pThumbNode->currentImage();
    if (!picture.isNull())
        emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail(m_sourceData.sourceId, picture);
}

void ContentItemWidget::slotShowSettings()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    QString kind;
    switch (m_iSourceType) {
    case SourceType::LocalCamera:
        kind = QStringLiteral("Camera");
        break;
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        kind = QStringLiteral("Airplay");
        break;
    case SourceType::Video:
    case SourceType::Audio: {
        emit hub->signalTrackSourceOperation(m_strSceneId, m_strChannelId,
                                             hub->getSourceTypeName(m_sourceData.fileType),
                                             QStringLiteral("Click Settings"), QString());
        QPoint corner = mapToGlobal(QPoint(width(), 0));
        emit hub->signalShowAVSettingWindow(m_strSceneId, m_strChannelId, m_sourceData.sourceId, corner);
        return;
    }
    default:
        return;
    }
    emit hub->signalTrackSourceOperation(m_strSceneId, m_strChannelId, kind, QStringLiteral("Click Settings"),
                                         QString());
    QPoint none(0, 0);
    emit hub->signalShowCameraSourceSetWindow(m_strSceneId, m_strChannelId, m_sourceData.sourceId, none);
}

QString ContentItemWidget::usageTypeName(const SourceData &source)
{
    switch (source.type) {
    case SourceType::SharedScreen:
        return QStringLiteral("desktop");
    case SourceType::SharedWindow:
        return QStringLiteral("app");
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        return QStringLiteral("screenmirror");
    default:
        return BridgeConnector::getInstance()->getSourceTypeName(source.fileType);
    }
}

QString ContentItemWidget::trackingName() const
{
    return isCamera(m_iSourceType) ? QStringLiteral("Camera") : usageTypeName(m_sourceData);
}

void ContentItemWidget::slotDeleteSource()
{
    emit BridgeConnector::getInstance()->signalTrackSourceOperation(m_strSceneId, m_strChannelId, trackingName(),
                                                                    QStringLiteral("Delete Source"), QString());
    emit signalDeleteSource(m_sourceData.sourceId);
}

bool ContentItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && m_pTagWidget) {
        if (event->type() == QEvent::Enter)
            m_pTagWidget->setOperationWidgetVisible(true);
        else if (event->type() == QEvent::Leave)
            m_pTagWidget->setOperationWidgetVisible(false);
    }
    return QWidget::eventFilter(watched, event);
}

void ContentItemWidget::paintEvent(QPaintEvent *event)
{
    if (m_bSelected) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPixmap frame =
            totalcommon::NinePatch(QPixmap(QString::fromLatin1(kSelectionFrame)), 2, 2, 2, 2, width(), height());
        painter.drawPixmap(0, 0, frame);
    }
    QWidget::paintEvent(event);
}
