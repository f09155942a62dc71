/*
 * Builds one source tile and keeps it current from three sides: clicks on its child widgets, calls
 * from its owner, and signals of the shared hub. Hub signals are not addressed to a single tile,
 * so the slots first compare ids, source type or window handle and drop what is not theirs.
 * Picture paths are chosen by m_pictures, while m_sourceData is the working copy in which play
 * position and current page change until saveSourceStatus writes them to the store. Page tiles are
 * created at the first opening of the list and ask for their paths from pool threads, so the state
 * their answers write is atomic.
 */
#include "ContentItemWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoUtils.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/PageThumbWidget.h"
#include "studiodesk/channelmanager/pictures/SourceItemPictures.h"
#include "studiodesk/channelmanager/PptThumbTask.h"
#include "studiodesk/contentmanager/ContentItemTagWidget.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kSelectionFrame[] = ":/res/resources/newui/channel/itemselect.png";
const char kTilePictureFolder[] = ":/res/resources/newui/spec";
// A play position this close to the end starts the file again next time.
const qint64 kEndMarginMs = 1000;
// The page list: tiles 88 high, 4 apart, at most 228 of it shown.
const int kPageTileHeight = 88;
const int kPageSpacing = 4;
// 228 holds two whole tiles, two gaps and half of a third tile: 88 + 4 + 88 + 4 + 44.
const int kPageListMaxHeight = 228;
// Must match the width in kPageBarStyle, because placePageScrollBar uses it to set the bar flush
// with the right edge.
const int kPageBarWidth = 5;
// Slide pages are cached at the size the document converter writes.
const QSize kCachedSlidePageSize(162, 99);

const char kPageBarStyle[] =
    "QScrollBar:vertical{border:none; background:transparent; width:5px; margin:0px;}"
    "QScrollBar::handle:vertical{border-radius:2px; background:rgba(0, 0, 0, 0.1);}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{border:none; background:none; height:0px;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none; width:0px; height:0px;}";

// Both camera kinds share the lost picture and the usage name. The check against the connected
// devices concerns LocalCamera alone.
bool isCamera(int sourceType)
{
    return sourceType == SourceType::LocalCamera || sourceType == SourceType::NetworkCamera;
}

// Sources whose first picture is their own file: found lost, their file goes.
bool isFileSource(int sourceType)
{
    // Video and audio fall to the default: a lost one marks the tile but keeps its file record.
    switch (sourceType) {
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::MultiPageDocument:
    case SourceType::AnimatedPicture:
        return true;
    default:
        return false;
    }
}

// Gate for showLiveThumbnail. Documents, pictures and audio are left out, so a picture sent
// through the hub does not replace the one taken from their file.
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

} // namespace

// The store must outlive the tile, since the destructor still writes to it. m_strResFolder has to
// stay declared before m_pictures in the class: members are initialised in declaration order and
// m_pictures is built from it. The widgets are created before the hub is connected, so that the
// slots find them in place.
ContentItemWidget::ContentItemWidget(const QString &sceneId, const QString &channelId, const SourceData &source,
                                     EpisodeInfoManager *store, QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(sceneId)
    , m_strChannelId(channelId)
    , m_sourceData(source)
    , m_pStore(store)
    , m_iSourceType(source.type)
    , m_strResFolder(QLatin1String(kTilePictureFolder))
    , m_pictures(source, m_strResFolder, SourceItemPictures::currentPictureLanguage())
{
    initUI();
    installEventFilter(this);
    initConnections();
}

// The page tiles go first: a page load still asking for its path must not
// reach a half-destroyed tile.
ContentItemWidget::~ContentItemWidget()
{
    qInfo() << "destruct content item widget";
    saveSourceStatus();
    m_pCurPageThumb = nullptr;
    qDeleteAll(m_pageThumbs);
    m_pageThumbs.clear();
}

// The order of the addWidget calls is the order down the tile: thumbnail, page list, name chip. An
// opened page list therefore takes the place of the hidden thumbnail, above the chip.
void ContentItemWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    m_pThumbNode = new CustomImageNodeWidget(QString(), QSize(156, 88), 0, 0, 2, 0, this);
    m_pThumbNode->setObjectName(QStringLiteral("thumbNode"));
    connect(m_pThumbNode, &CustomImageNodeWidget::signalItemClicked, this, [this](int, bool bSelected) {
        // A click that unselects the thumbnail node is not passed on; the owner decides when the
        // tile loses its selection.
        if (bSelected)
            emit signalSourceSelected(m_sourceData.sourceId);
    });
    // Runs during construction, so a missing file is already known as lost when the owner first
    // asks isLost.
    loadThumbnail();
    layout->addWidget(m_pThumbNode, 0, Qt::AlignHCenter);

    if (m_iSourceType == SourceType::MultiPageDocument)
        initPageList(layout);

    m_pTagWidget = new ContentItemTagWidget(m_sourceData.type, m_sourceData.fileType, m_sourceData.name,
                                            m_sourceData.ext, this);
    connect(m_pTagWidget, &ContentItemTagWidget::signalShowPages, this, &ContentItemWidget::slotShowPages);
    connect(m_pTagWidget, &ContentItemTagWidget::signalDeleteSource, this, &ContentItemWidget::slotDeleteSource);
    connect(m_pTagWidget, &ContentItemTagWidget::signalShowSettings, this, &ContentItemWidget::slotShowSettings);
    connect(m_pTagWidget, &ContentItemTagWidget::signalTagClicked, this, [this] {
        if (!m_bSelected)
            emit signalSourceSelected(m_sourceData.sourceId);
    });
    layout->addWidget(m_pTagWidget, 0);
}

// The scroll area's own bar stays hidden; a thin bar over its right edge
// mirrors it.
void ContentItemWidget::initPageList(QVBoxLayout *layout)
{
    m_pPageScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pPageScrollBar->setObjectName(QStringLiteral("contentPageScrollBar"));
    m_pPageScrollBar->setStyleSheet(QLatin1String(kPageBarStyle));
    // An empty range until the inner bar reports its own through rangeChanged.
    m_pPageScrollBar->setRange(0, 0);
    m_pPageScrollBar->hide();

    m_pPageScrollArea = new QScrollArea(this);
    m_pPageScrollArea->setObjectName(QStringLiteral("contentPageScrollArea"));
    m_pPageScrollArea->setWidgetResizable(true);
    m_pPageScrollArea->setStyleSheet(QStringLiteral("QScrollArea{ border:none; background:transparent;}"));
    m_pPageScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPageScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *inner = m_pPageScrollArea->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, m_pPageScrollBar, &QScrollBar::setRange);
    // A drag of the thin bar moves the inner bar and so arrives here too, which means the owner
    // hears of scrolling by drag as well as by wheel. The comparison ends the round trip between
    // the two bars once their values agree.
    connect(inner, &QScrollBar::valueChanged, this, [this](int value) {
        emit signalWheelOccured();
        if (m_pPageScrollBar->value() != value)
            m_pPageScrollBar->setValue(value);
    });
    connect(m_pPageScrollBar, &QScrollBar::valueChanged, this, [inner](int value) {
        if (inner->value() != value)
            inner->setValue(value);
    });
    m_pPageScrollArea->horizontalScrollBar()->setEnabled(false);
    m_pPageScrollArea->installEventFilter(this);
    // The list's own wheel turns reach its viewport first.
    m_pPageScrollArea->viewport()->installEventFilter(this);
    layout->addWidget(m_pPageScrollArea, 0);

    m_pPageContainer = new QWidget(this);
    m_pPageContainer->setStyleSheet(QStringLiteral("border:none; background: transparent;"));
    m_pPageLayout = new QVBoxLayout(m_pPageContainer);
    m_pPageLayout->setContentsMargins(0, 0, 0, 0);
    m_pPageLayout->setSpacing(kPageSpacing);
    m_bPagesBuilt = false;
    // The scroll area takes ownership of the container here, and with it of the page tiles created
    // as its children. The container's layout is set beforehand so that the area can size it.
    m_pPageScrollArea->setWidget(m_pPageContainer);
    m_pPageScrollArea->hide();
}

// Connects to objects shared by the whole application. Passing this as the context lets Qt drop
// the connections, lambdas included, when the tile is destroyed.
void ContentItemWidget::initConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(VideoSourceManager::getInstance(), &VideoSourceManager::signalCameraChanged, this,
            &ContentItemWidget::slotCamereChanged);
    connect(hub, &BridgeConnector::signalUpdateMediaDuration, this, &ContentItemWidget::slotUpdateMediaDuration);
    connect(hub, &BridgeConnector::signalUpdateMediaSliderValue, this,
            &ContentItemWidget::slotUpdateMediaSliderValue);
    connect(hub, &BridgeConnector::signalUpdatePPTSourceThumbnail, this, &ContentItemWidget::slotPPTSourceThumbnail);
    connect(hub, &BridgeConnector::signalUpdateShareWindowSourceThumbnail, this,
            &ContentItemWidget::slotUpdateShareWindowSourceThumnail);
    connect(hub, &BridgeConnector::signalGetMultiPageDocBaseSize, this,
            &ContentItemWidget::slotGetMultiPageDocBaseSize);
    connect(hub, &BridgeConnector::signalNotifyPageSelected, this, &ContentItemWidget::slotPageSelected);
    connect(hub, &BridgeConnector::signalWebCameraStateChanged, this,
            &ContentItemWidget::slotWebCameraStateChanged);
    connect(hub, &BridgeConnector::signalUpdateSourceThumbnail, this,
            [this](QString sourceId, QImage &image) { showLiveThumbnail(sourceId, image); });
    connect(hub, &BridgeConnector::signalRequestSourceThumb, this,
            [this](QString channelId, QString sourceId) { answerThumbnailRequest(channelId, sourceId); });
    // A rename in the strip, or a camera taking its device's name, reaches this tile too.
    connect(hub, &BridgeConnector::signalUpdateTargetSourceName, this, [this](QString sourceId, QString name) {
        if (sourceId != m_sourceData.sourceId || !m_pTagWidget)
            return;
        EpisodeInfoManager::getInstance()->getSourceData(m_strSceneId, m_strChannelId, sourceId, m_sourceData);
        m_pTagWidget->setName(name);
    });
}

// ---- Pictures

QString ContentItemWidget::getThumbImagePath()
{
    qInfo() << "TTTTTTT===begin get thumb";
    // Only a local camera is looked up among the devices, by its description. Other types, network
    // cameras included, pass true.
    const bool cameraExists = m_iSourceType != SourceType::LocalCamera
                              || VideoSourceManager::getInstance()->isCameraExist(m_sourceData.description);
    const ContentItemPictures::Choice choice = m_pictures.firstPicture(cameraExists);
    if (choice.lost) {
        m_bLost = true;
        if (isFileSource(m_iSourceType))
            releaseFileRecord();
    }
    takeBaseSize(choice);
    qInfo() << "TTTTTTT===end get thumb";
    return choice.path;
}

void ContentItemWidget::loadThumbnail()
{
    const QString path = getThumbImagePath();
    // The path is worked out here on the GUI thread and captured as a plain string, so the pool
    // job does not reach back into the tile, which may be gone by then.
    m_pThumbNode->loadImageOnPool([path] { return path; });
}

void ContentItemWidget::takeBaseSize(const ContentItemPictures::Choice &choice)
{
    // Without a size in the answer the last known one stays, or 0 x 0 if none was ever found.
    if (!choice.pageBaseSizeFound)
        return;
    m_iDocBaseWidth = choice.pageBaseSize.width();
    m_iDocBaseHeight = choice.pageBaseSize.height();
}

// Answers through the thumbPath reference, which works because buildPageThumbs connects it
// directly, so the asking tile has the path when its emit returns. Since this may run off the GUI
// thread, widgets must not be touched here. No source type check is needed before the release:
// page tiles exist for multi-page documents alone.
void ContentItemWidget::answerPageThumb(int pageNo, QString &thumbPath)
{
    const ContentItemPictures::Choice choice = m_pictures.pagePicture(pageNo, m_bLost);
    if (choice.lost) {
        m_bLost = true;
        releaseFileRecord();
    }
    takeBaseSize(choice);
    thumbPath = choice.path;
}

// The record's removal also deletes its stored copy and content folder,
// inside the user's cache folder only.
void ContentItemWidget::releaseFileRecord()
{
    // exchange returns the old value, so of several page threads that find the file missing at
    // once just the first goes on.
    if (m_bRecordReleased.exchange(true))
        return;
    const QString md5 = m_sourceData.md5;
    // With AutoConnection the removal runs at once when called on the GUI thread, as from the
    // constructor, and is queued there when called from a pool thread. A queued call is dropped by
    // Qt if the tile is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, md5] { m_pStore->usingFiles()->removeFile(md5); }, Qt::AutoConnection);
}

// A slide page rendered by the canvas is written once as the page's
// thumbnail file; later tiles and page lists read that file.
void ContentItemWidget::slotPPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex)
{
    if (sourceId != m_sourceData.sourceId || m_sourceData.contentFolder.isEmpty() || image.isNull())
        return;
    // The signal counts pages from 0 and the file names from 1: index 0 is the file of page 1.
    const QString file = m_pictures.pageThumbnailFile(iPageIndex + 1);
    // An existing file wins, so repeated renderings of a page cost a lookup instead of a scale and
    // a write.
    if (QFileInfo::exists(file))
        return;
    const QImage thumbnail = PptThumbTask::coverThumbnail(image, kCachedSlidePageSize);
    if (thumbnail.isNull() || !thumbnail.save(file)) {
        qInfo() << "save slide page thumbnail failed:" << file;
        return;
    }
    // The first page is also the picture of the whole tile.
    if (iPageIndex == 0 && m_pThumbNode)
        m_pThumbNode->setImagePath(file);
    // The list is empty until it is first opened; then only the file is written, and the page tile
    // finds it later.
    if (iPageIndex >= 0 && iPageIndex < m_pageThumbs.size())
        m_pageThumbs.at(iPageIndex)->updateThumbnail(thumbnail);
}

// Reacts to the end of a shared window's process, matched by window handle because the signal
// carries no source id. Just the picture changes: m_bLost stays as it was, so showLiveThumbnail
// still accepts a later live picture.
void ContentItemWidget::slotUpdateShareWindowSourceThumnail(qulonglong winId)
{
    if (m_iSourceType != SourceType::SharedWindow || winId != m_sourceData.shareInfo.target.hwnd)
        return;
    if (VyoUtils::checkProcessIsRunningByWndId(winId))
        return;
    if (m_pThumbNode)
        m_pThumbNode->setImagePath(m_pictures.shareLostPicture());
}

void ContentItemWidget::slotCamereChanged()
{
    if (m_iSourceType != SourceType::LocalCamera)
        return;
    qInfo() << "process camera change";
    const bool exists = VideoSourceManager::getInstance()->isCameraExist(m_sourceData.description);
    // The two flags are opposites while the state is right, so equal values mean a change. Present
    // and lost (true, true) clears the loss; absent and not lost (false, false) sets it.
    if (exists == m_bLost)
        setLostState(!exists);
}

// A newly selected tile marks the document's current page unless a page is already marked. For
// sources without page tiles highlightPage finds an empty list and does nothing. The final update
// repaints the selection frame.
void ContentItemWidget::setSelectedState(bool bSelected)
{
    m_bSelected = bSelected;
    if (bSelected && !m_pCurPageThumb)
        highlightPage(m_sourceData.currentPage - 1);
    else if (!bSelected)
        clearPageHighlight();
    update();
}

bool ContentItemWidget::containsGlobalPoint(const QPoint &globalPos) const
{
    return rect().contains(mapFromGlobal(globalPos));
}

// An unchanged state returns early, so the picture is not loaded again. For sources other than
// cameras the flag is the whole effect; cameras also switch between their normal and lost picture.
void ContentItemWidget::setLostState(bool bLost)
{
    qInfo() << "setLostState";
    if (bLost == m_bLost)
        return;
    m_bLost = bLost;
    if (!isCamera(m_iSourceType))
        return;
    if (!m_pThumbNode)
        return;
    m_pThumbNode->setImagePath(m_pictures.cameraPicture(bLost));
    qInfo() << "setLostState over";
}

void ContentItemWidget::slotWebCameraStateChanged(QString sceneId, QString channelId, QString sourceId, bool bLost)
{
    if (sceneId != m_strSceneId || channelId != m_strChannelId || sourceId != m_sourceData.sourceId
        || m_iSourceType != SourceType::NetworkCamera)
        return;
    setLostState(bLost);
}

// Durations of 0 or less are ignored, so a length already known is not wiped out.
void ContentItemWidget::slotUpdateMediaDuration(QString sourceId, int duration)
{
    if (sourceId == m_sourceData.sourceId && duration > 0)
        m_llMediaDuration = duration;
}

void ContentItemWidget::slotUpdateMediaSliderValue(QString sourceId, int value)
{
    // The position is capped at the known length, so the duration has to arrive first: while
    // m_llMediaDuration is 0, the cap is 0 too.
    if (sourceId == m_sourceData.sourceId)
        m_sourceData.mediaPosition = qMin<qint64>(value, m_llMediaDuration);
}

// Called by the destructor and open to the owner at other times. Media files write their position
// and multi-page documents their page; other types have nothing to save.
void ContentItemWidget::saveSourceStatus()
{
    if (m_iSourceType == SourceType::Video || m_iSourceType == SourceType::Audio) {
        qint64 &position = m_sourceData.mediaPosition;
        // For a file of 60000 ms, position 59200 leaves 800 ms and is saved as 0, while 58000
        // leaves 2000 ms and is kept. With an unknown length (0) just negative positions are
        // reset. As position is a reference, the correction also stays in m_sourceData.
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

// Answers through the two references. Tiles of other sources leave them untouched, so the asker
// gets the numbers of the one that matches, or keeps its own starting values.
void ContentItemWidget::slotGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight)
{
    if (sourceId != m_sourceData.sourceId)
        return;
    iWidth = m_iDocBaseWidth;
    iHeight = m_iDocBaseHeight;
}

void ContentItemWidget::showLiveThumbnail(const QString &sourceId, const QImage &image)
{
    // Pictures that arrive after the source was lost are dropped, so they do not cover the lost
    // picture.
    if (sourceId != m_sourceData.sourceId || m_bLost || !showsLivePictures(m_iSourceType))
        return;
    const OcuviRenderLog::Scope trace("thumbnail.receive", this, -1, -1);
    trace.image("input", image);
    trace.mark("target", qint64(reinterpret_cast<quintptr>(m_pThumbNode)));
    // copy() gives the tile pixels of its own, independent of the buffer the sender passed by
    // reference.
    if (m_pThumbNode)
        m_pThumbNode->setThumbnailImage(image.copy());
}

// The answer goes out on the same signal that brings live pictures, so it also comes back to this
// tile's showLiveThumbnail. An empty picture is not sent, which leaves the asker without an
// answer.
void ContentItemWidget::answerThumbnailRequest(const QString &channelId, const QString &sourceId)
{
    if (channelId != m_strChannelId || sourceId != m_sourceData.sourceId || !m_pThumbNode)
        return;
    QImage picture = m_pThumbNode->currentImage();
    if (!picture.isNull())
        emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail(m_sourceData.sourceId, picture);
}

// ---- Page list

void ContentItemWidget::foldPages(bool bFold)
{
    slotShowPages(!bFold);
    if (m_pTagWidget)
        m_pTagWidget->setPagesButtonChecked(!bFold);
}

void ContentItemWidget::slotShowPages(bool bShow)
{
    emit BridgeConnector::getInstance()->signalTrackSourceOperation(
        m_strSceneId, m_strChannelId, BridgeConnector::getInstance()->getSourceTypeName(m_sourceData.fileType),
        bShow ? QStringLiteral("Spread Out") : QStringLiteral("Pack Up"), QString());
    if (m_pPageScrollBar) {
        // Two pages are 88 + 4 + 88 = 180 high and fit without scrolling. The limit must stay the
        // same as the one for the list height in buildPageThumbs.
        const bool withBar = bShow && m_sourceData.pageCount > 2;
        m_pPageScrollBar->setVisible(withBar);
        if (withBar) {
            // The scroll area was created after the bar and would otherwise lie on top of it.
            m_pPageScrollBar->raise();
            placePageScrollBar();
        }
    }
    if (m_pThumbNode)
        m_pThumbNode->setVisible(!bShow);
    if (m_pPageScrollArea) {
        m_pPageScrollArea->setVisible(bShow);
        if (bShow)
            placePageScrollBar();
    }
    // The tiles are built after the area is shown. The height set while building then resizes the
    // area, and eventFilter places the bar again.
    if (m_bPagesBuilt || !bShow)
        return;
    buildPageThumbs();
}

// Built once, at the first opening; closing only hides them.
void ContentItemWidget::buildPageThumbs()
{
    if (!m_pPageContainer || !m_pPageLayout)
        return;
    const int count = m_sourceData.pageCount;
    for (int page = 1; page <= count; ++page) {
        auto *thumb = new PageThumbWidget(m_pPageContainer, true, page, count);
        connect(thumb, &PageThumbWidget::signalGetPageThumb, this, &ContentItemWidget::answerPageThumb,
                Qt::DirectConnection);
        connect(thumb, &PageThumbWidget::signalClicked, this, &ContentItemWidget::slotPageClicked);
        m_pPageLayout->addWidget(thumb, 0);
        m_pageThumbs.append(thumb);
        // An unselected tile opens its list without a mark; setSelectedState adds it later from
        // currentPage.
        if (page == m_sourceData.currentPage && m_bSelected) {
            thumb->setSelectedState(true);
            m_pCurPageThumb = thumb;
        }
    }
    // The last tile has no gap below it: 3 pages give 3 * 92 - 4 = 272. A page count of 0 would
    // give -4 and is held at 0.
    const int height = qMax(0, count * (kPageTileHeight + kPageSpacing) - kPageSpacing);
    m_pPageContainer->setFixedHeight(height);
    if (m_pPageScrollArea)
        m_pPageScrollArea->setFixedHeight(count > 2 ? kPageListMaxHeight : height);
    m_bPagesBuilt = true;
}

// The bar is in no layout, so it must be placed by hand whenever the area moves or changes size.
// The page step is copied here because rangeChanged carries just the minimum and maximum, and the
// step sets the length of the handle.
void ContentItemWidget::placePageScrollBar()
{
    if (!m_pPageScrollBar || !m_pPageScrollArea)
        return;
    const QRect area = m_pPageScrollArea->geometry();
    m_pPageScrollBar->setGeometry(area.x() + area.width() - kPageBarWidth, area.y(), kPageBarWidth, area.height());
    if (QScrollBar *inner = m_pPageScrollArea->verticalScrollBar())
        m_pPageScrollBar->setPageStep(inner->pageStep());
}

// Takes an index from 0, one less than the page number, and ignores one outside the list, as when
// the pages are not built yet. It does not unmark the previous page, so callers clear that first
// or make sure that none is marked.
void ContentItemWidget::highlightPage(int index)
{
    if (index < 0 || index >= m_pageThumbs.size())
        return;
    m_pCurPageThumb = m_pageThumbs.at(index);
    m_pCurPageThumb->setSelectedState(true);
}

void ContentItemWidget::clearPageHighlight()
{
    if (m_pCurPageThumb)
        m_pCurPageThumb->setSelectedState(false);
    // Reset so that the next selection marks the current page afresh.
    m_pCurPageThumb = nullptr;
}

// On an unselected tile the area selects the source at that page; on the
// selected one the canvas turns to it.
void ContentItemWidget::slotPageClicked(int iPageNo)
{
    // Read before the emit, because the area may select this tile while handling it. Read
    // afterwards, the click could be announced to the canvas as well.
    const bool announce = m_bSelected;
    if (!announce)
        emit signalSelectedSourceByPage(m_sourceData.sourceId, iPageNo);
    // Selecting the tile during the emit may have marked the old page, so the mark is cleared
    // before it moves to the clicked one.
    clearPageHighlight();
    m_sourceData.currentPage = iPageNo;
    highlightPage(iPageNo - 1);
    if (announce)
        emit BridgeConnector::getInstance()->signalPageSelected(m_strSceneId, m_strChannelId,
                                                                m_sourceData.sourceId, iPageNo);
}

// A page the document does not have moves nothing and is not kept, so it
// never reaches the scenario.
void ContentItemWidget::slotPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo)
{
    if (sceneId != m_strSceneId || channelId != m_strChannelId || sourceId != m_sourceData.sourceId)
        return;
    if (iPageNo < 1 || iPageNo > m_sourceData.pageCount) {
        qInfo() << "page notice outside the document ignored:" << iPageNo << "of" << m_sourceData.pageCount;
        return;
    }
    m_sourceData.currentPage = iPageNo;
    // With the list not built yet the page is just remembered, and buildPageThumbs or
    // setSelectedState marks it later.
    if (iPageNo > m_pageThumbs.size())
        return;
    clearPageHighlight();
    highlightPage(iPageNo - 1);
}

// Media files open their own window at the tile's top right corner, in screen coordinates, and
// return early. Local cameras and mirrors share the second window and pass the point (0, 0). Other
// types, network cameras among them, have no settings here and send no usage event.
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

// Cameras are named here because usageTypeName has no case for them and would go by the file type.
QString ContentItemWidget::trackingName() const
{
    return isCamera(m_iSourceType) ? QStringLiteral("Camera") : usageTypeName(m_sourceData);
}

// Only asks for the deletion; the owner that receives the signal removes the source and the tile.
void ContentItemWidget::slotDeleteSource()
{
    emit BridgeConnector::getInstance()->signalTrackSourceOperation(m_strSceneId, m_strChannelId, trackingName(),
                                                                    QStringLiteral("Delete Source"), QString());
    emit signalDeleteSource(m_sourceData.sourceId);
}

// Serves three watched objects: the tile itself, the scroll area and its viewport. Events are
// observed and then passed on, so the list still scrolls on a wheel turn.
bool ContentItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pPageScrollArea && (watched == m_pPageScrollArea || watched == m_pPageScrollArea->viewport())) {
        const QEvent::Type type = event->type();
        if (watched == m_pPageScrollArea && (type == QEvent::Resize || type == QEvent::Show)) {
            // The container follows the width of the area, and the thin bar its geometry, on a
            // resize and also on show, since the list starts hidden.
            m_pPageContainer->setFixedWidth(m_pPageScrollArea->width());
            placePageScrollBar();
        } else if (type == QEvent::Wheel) {
            emit signalWheelOccured();
        }
    }
    // Entering the tile shows the chip's operation buttons and leaving hides them.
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
        // The frame picture is stretched to the tile's size with its 2 pixel borders kept
        // unscaled. Child widgets paint above it, and the layout margins of 6 and 4 keep its edge
        // uncovered.
        const QPixmap frame =
            totalcommon::NinePatch(QPixmap(QString::fromLatin1(kSelectionFrame)), 2, 2, 2, 2, width(), height());
        painter.drawPixmap(0, 0, frame);
    }
    QWidget::paintEvent(event);
}
