#include "DocContentWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/PageItem.h"
#include "studiodesk/channelmanager/pictures/SourceItemPictures.h"
#include "studiodesk/channelmanager/strip/StripScrolling.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kDocListHeight = 192;
constexpr int kDocTileHeight = 136;
constexpr int kDocVisibleMargin = 60;
constexpr int kDocPicturesAtOnce = 10;
const QRect kDocReturnButtonRect(0, 54, 50, 50);

} // namespace

DocContentWidget::DocContentWidget(QString sceneId, QString channelId, QString sourceId, int startIndex,
                                   QWidget *parent)
    : QWidget(parent)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_strSourceId(std::move(sourceId))
    , m_nCurrentPage(startIndex)
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalUpdatePPTPageThumbnail, this, &DocContentWidget::slotUpdatePageThumbnail);
    connect(hub, &BridgeConnector::signalReturnToSourceListByHotKey, this, &DocContentWidget::slotReturn);
    initUI();
    initPages();
}

DocContentWidget::~DocContentWidget()
{
    if (m_pView)
        m_pView->setScene(nullptr);
    m_pageItems.clear();
    delete m_pScene;
}

void DocContentWidget::initUI()
{
    setObjectName(QStringLiteral("DocContentWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{border:none; background:transparent;}").arg(objectName()));
    setFixedHeight(kDocListHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 0, 0);
    layout->setSpacing(0);

    m_pView = new QGraphicsView(this);
    m_pView->setObjectName(QStringLiteral("pageView"));
    m_pView->setStyleSheet(QStringLiteral("border:none; background:transparent;"));
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollBar = m_pView->horizontalScrollBar();
    m_pScrollBar->setStyleSheet(StripScrolling::thinHorizontalBarStyle());
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &DocContentWidget::slotScrollChanged);
    m_pScrollBar->hide();
    m_pView->installEventFilter(this);
    m_pView->viewport()->installEventFilter(this);
    m_pView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_pView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_pView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_pView);

    m_pScene = new QGraphicsScene(QRectF(0, 0, m_pView->width(), m_pView->height()));
    connect(m_pScene, &QGraphicsScene::sceneRectChanged, this, &DocContentWidget::slotSceneRectChanged);
    m_pView->setScene(m_pScene);
    m_pView->show();

    createReturnButton();
}

void DocContentWidget::createReturnButton()
{
    m_pReturnBtn = new QPushButton(this);
    m_pReturnBtn->setObjectName(QStringLiteral("returnSourceButton"));
    m_pReturnBtn->setFixedSize(kDocReturnButtonRect.size());
    m_pReturnBtn->setStyleSheet(
        QStringLiteral("QPushButton#returnSourceButton{border-image:url(:/surface/resources/surface/channel/return.png);}"
                       "QPushButton#returnSourceButton:hover{border-image:url(:/surface/resources/surface/channel/"
                       "return_hover.png);}"));
    m_pReturnBtn->setCursor(Qt::PointingHandCursor);
    connect(m_pReturnBtn, &QPushButton::clicked, this, &DocContentWidget::slotReturn);
    placeReturnButton();
}

void DocContentWidget::placeReturnButton()
{
    if (m_pReturnBtn)
        m_pReturnBtn->setGeometry(kDocReturnButtonRect);
}

void DocContentWidget::initPages()
{
    SourceData source;
    if (!EpisodeInfoManager::getInstance()->getSourceData(m_strSceneId, m_strChannelId, m_strSourceId, source)) {
        qInfo().noquote() << "page list: source not found" << m_strSourceId;
        return;
    }
    m_strContentFolder = source.contentFolder;
    m_nFileType = source.fileType;
    QPointF position = firstPagePos();
    for (int index = 0; index < source.pageCount; ++index)
        addPageItem(index, position);
    if (m_nCurrentPage >= 0)
        setPageSelected(m_nCurrentPage, false);
}

QPointF DocContentWidget::firstPagePos()
{
    if (!m_bFirstPagePosReady && m_pView) {
        m_firstPagePos = m_pView->mapToScene(QPoint(0, 20));
        m_bFirstPagePosReady = true;
    }
    return m_firstPagePos;
}

QString DocContentWidget::pageThumbnailPath(const QString &contentFolder, int fileType, int index)
{
    const QString path = QStringLiteral("%1/Thumbnail%2.png").arg(contentFolder).arg(index + 1);
    if (QFileInfo::exists(path))
        return path;
    const SourceItemPictures pictures(SourceItemPictures::currentPictureLanguage());
    return pictures.placeholderPath(SourceItemPictures::isSlideShow(fileType) ? SourceItemPictures::FilePicture
                                                                              : SourceItemPictures::FileLostPicture);
}

QString DocContentWidget::getPageThumbnailPath(int index) const
{
    return pageThumbnailPath(m_strContentFolder, m_nFileType, index);
}

void DocContentWidget::addPageItem(int index, QPointF &position)
{
    auto *item = new PageItem(index, nullptr);
    if (index < kDocPicturesAtOnce)
        item->setThumbnailPath(getPageThumbnailPath(index));
    connect(item, &PageItem::signalPageSelected, this, &DocContentWidget::slotSelectPage);
    m_pScene->addItem(item);
    item->setPos(position);
    const int width = static_cast<int>(item->boundingRect().width());
    position.rx() += width;
    m_nTotalWidth += width;
    m_pageItems.append(item);
}

void DocContentWidget::setPageSelected(int index, bool bEmit)
{
    if (index < 0 || index >= m_pageItems.size())
        return;
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (bEmit && index == m_nCurrentPage) {
        qInfo().noquote() << "emit reset page signal : " << index;
        emit hub->signalNotifyPageReset(m_strSceneId, m_strChannelId, m_strSourceId, index);
        return;
    }
    if (m_nCurrentPage >= 0 && m_nCurrentPage < m_pageItems.size())
        m_pageItems.at(m_nCurrentPage)->setSelectedState(0);
    PageItem *item = m_pageItems.at(index);
    item->setSelectedState(1);
    m_nCurrentPage = index;
    if (bEmit) {
        emit hub->signalNeedClearCurrentPainter(m_strSceneId);
        emit hub->signalPageSelected(m_strSceneId, m_strChannelId, m_strSourceId, index + 1);
    }
    ensurePageVisible(item);
    emit signalUpdateSourcePage(m_strSourceId, index);
}

void DocContentWidget::slotSelectPage(int index)
{
    setPageSelected(index, true);
}

void DocContentWidget::selectPreviousPage()
{
    const int target = m_nCurrentPage - 1;
    if (target >= 0 && target < m_pageItems.size())
        slotSelectPage(target);
}

void DocContentWidget::selectNextPage()
{
    const int target = m_nCurrentPage + 1;
    if (target >= 0 && target < m_pageItems.size())
        slotSelectPage(target);
}

void DocContentWidget::selectPageOfSource(const QString &sourceId, int index)
{
    if (sourceId == m_strSourceId)
        setPageSelected(index, false);
}

QRectF DocContentWidget::visibleSceneRect() const
{
    return StripScrolling::visibleSceneRect(m_pView);
}

void DocContentWidget::ensurePageVisible(PageItem *item)
{
    if (!item || !m_pView || !m_pScene || !m_pScrollBar)
        return;
    const QRectF visible = visibleSceneRect();
    const QRectF tile(item->pos(), item->boundingRect().size());
    int shift = 0;
    if (visible.left() > tile.left())
        shift = static_cast<int>(tile.left() - visible.left() - kDocVisibleMargin);
    if (tile.right() > visible.right())
        shift = static_cast<int>(tile.right() - visible.right() + kDocVisibleMargin);
    m_pScrollBar->setSliderPosition(qMax(0, m_pScrollBar->sliderPosition() + shift));
}

void DocContentWidget::slotScrollChanged()
{
    if (!m_pView || !m_pScene)
        return;
    const QList<QGraphicsItem *> shown = m_pScene->items(visibleSceneRect(), Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem *graphicsItem : shown) {
        auto *page = qobject_cast<PageItem *>(graphicsItem->toGraphicsObject());
        if (page && page->isThumbnailEmpty())
            page->setThumbnailPath(getPageThumbnailPath(page->pageIndex()));
    }
}

void DocContentWidget::slotUpdatePageThumbnail(QString sourceId, int iPageIndex)
{
    if (sourceId != m_strSourceId || iPageIndex < 0 || iPageIndex >= m_pageItems.size())
        return;
    m_pageItems.at(iPageIndex)->setThumbnailPath(getPageThumbnailPath(iPageIndex));
}

void DocContentWidget::updateSceneRect()
{
    if (m_pView && m_pScene)
        StripScrolling::fitSceneRect(m_pScene, m_pView, m_nTotalWidth);
}

void DocContentWidget::slotSceneRectChanged(QRectF rect)
{
    StripScrolling::boundSceneRect(m_pScene, rect, kDocTileHeight);
}

void DocContentWidget::resizeEvent(QResizeEvent *event)
{
    updateSceneRect();
    placeReturnButton();
    QWidget::resizeEvent(event);
}

void DocContentWidget::showStartPage()
{
    if (m_bStartPageShown)
        return;
    m_bStartPageShown = true;
    // Queued: the view takes its laid-out size and its scroll range after showing.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            if (m_nCurrentPage >= 0 && m_nCurrentPage < m_pageItems.size())
                ensurePageVisible(m_pageItems.at(m_nCurrentPage));
        },
        Qt::QueuedConnection);
}

bool DocContentWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel turns reach the viewport first; the view sees enter and leave.
    if (!m_pView || (watched != m_pView && watched != m_pView->viewport()))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel:
        if (!m_pScrollBar)
            break;
        StripScrolling::scrollByWheel(m_pScrollBar, static_cast<QWheelEvent *>(event));
        event->accept();
        return true;
    case QEvent::Show:
        if (watched == m_pView)
            showStartPage();
        break;
    case QEvent::Enter:
        if (watched != m_pView)
            break;
        if (m_pScrollBar)
            m_pScrollBar->show();
        break;
    case QEvent::Leave:
        if (watched != m_pView)
            break;
        if (m_pScrollBar)
            m_pScrollBar->hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DocContentWidget::slotReturn()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalBackToChannelContent(m_strSceneId, m_strChannelId);
    emit hub->signalTrackSourceOperation(m_strSceneId, m_strChannelId, hub->getSourceTypeName(m_nFileType),
                                         QStringLiteral("Pack Up"), QString());
}
