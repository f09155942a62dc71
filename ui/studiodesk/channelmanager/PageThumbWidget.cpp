/*
 * Stacks a picture, an optional label and a selection frame into one fixed-size tile and loads the
 * picture shortly after construction. A timer calls loadThumbnail, which hands the picture widget
 * a job that asks for the path by signal. That job may outlive the tile, so it reaches the tile
 * through a shared guard whose pointer the destructor clears under a mutex. Press and release
 * together decide whether a click is reported, and the selected state suppresses it.
 */
#include "PageThumbWidget.h"

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

namespace {

const QSize kPageTileSize(156, 88);
const QPoint kPageLabelPos(2, 75);
const int kPageLabelHeight = 11;
const int kPageLoadDelayMs = 10;

} // namespace

// Shared by the tile and its load job, so the mutex still exists when the job runs after the
// tile's end.
struct PageThumbWidget::LoadGuard
{
    QMutex mutex;
    PageThumbWidget *tile = nullptr;
};

PageThumbWidget::PageThumbWidget(QWidget *parent, bool showPageLabel, int pageNumber, int pageCount)
    : QWidget(parent)
    , m_bShowPageLabel(showPageLabel)
    , m_iPageNumber(pageNumber)
    , m_iPageCount(pageCount)
    , m_guard(std::make_shared<LoadGuard>())
{
    m_guard->tile = this;
    setFixedSize(kPageTileSize);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Has no parent yet; adding it to the tile's layout makes the tile its owner.
    m_pImageWidget = new CustomImageNodeWidget(QString(), kPageTileSize, 0, 0, 2, 0, nullptr);
    m_pImageWidget->setObjectName(QStringLiteral("pageImage"));
    m_pImageWidget->setCoverFromTop(true);
    layout->addWidget(m_pImageWidget);

    if (m_bShowPageLabel) {
        m_pPageLabel = new QLabel(this);
        m_pPageLabel->setObjectName(QStringLiteral("pageLabel"));
        m_pPageLabel->setAlignment(Qt::AlignCenter);
        QFont font = this->font();
        font.setWeight(QFont::Normal);
        font.setPixelSize(9);
        m_pPageLabel->setFont(font);
        m_pPageLabel->setStyleSheet(QStringLiteral(
            "QLabel{border-radius:2px; background:rgba(255, 255, 255, 0.6); color:#666666;}"));
        const QString text = QStringLiteral("%1/%2").arg(m_iPageNumber).arg(m_iPageCount);
        m_pPageLabel->setText(text);
        m_pPageLabel->setFixedSize(QFontMetrics(font).boundingRect(text).width() + 4, kPageLabelHeight);
        m_pPageLabel->move(kPageLabelPos);
    }

    m_pSelectionFrame = new QWidget(this);
    m_pSelectionFrame->setFixedSize(kPageTileSize);
    // The frame covers the whole tile, so mouse events have to pass through to what lies beneath.
    m_pSelectionFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pSelectionFrame->setAttribute(Qt::WA_StyledBackground);
    m_pSelectionFrame->setStyleSheet(
        QStringLiteral("QWidget{background:transparent; border:1px solid #4B66EB; border-radius:2px;}"));
    m_pSelectionFrame->move(0, 0);
    m_pSelectionFrame->raise();
    m_pSelectionFrame->hide();

    // Runs from the event loop, so the creator can connect signalGetPageThumb first; with the tile
    // as context, the call is dropped if the tile dies within the delay.
    QTimer::singleShot(kPageLoadDelayMs, this, &PageThumbWidget::loadThumbnail);
}

// A load on the pool asks for the path under the guard's lock, so the tile
// waits here for an answer in progress and is never asked once gone.
PageThumbWidget::~PageThumbWidget()
{
    QMutexLocker lock(&m_guard->mutex);
    m_guard->tile = nullptr;
}

void PageThumbWidget::loadThumbnail()
{
    // The job gets copies of guard and page number, because it must not read members of a tile
    // that may be gone.
    const std::shared_ptr<LoadGuard> guard = m_guard;
    const int page = m_iPageNumber;
    m_pImageWidget->loadImageOnPool([guard, page] {
        QString path;
        // Held during the emit, so the receiver must not wait for the thread destroying the tile:
        // the destructor may be blocked on this mutex. With the tile gone, the path stays empty.
        QMutexLocker lock(&guard->mutex);
        if (guard->tile)
            emit guard->tile->signalGetPageThumb(page, path);
        return path;
    });
}

void PageThumbWidget::setSelectedState(bool selected)
{
    m_bSelected = selected;
    if (!selected) {
        m_pSelectionFrame->hide();
        return;
    }
    m_pSelectionFrame->move(0, 0);
    m_pSelectionFrame->raise();
    m_pSelectionFrame->show();
}

void PageThumbWidget::updateThumbnail(QImage image)
{
    // A deep copy keeps the shown picture independent of a pixel buffer the caller may own and
    // reuse.
    if (m_pImageWidget)
        m_pImageWidget->setThumbnailImage(image.copy());
}

void PageThumbWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_ptPress = event->pos();
    }
    QWidget::mousePressEvent(event);
}

// The pressed flag stays: only the next left press moves the press point.
void PageThumbWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // With a drag distance of 10, a press at (10, 10) released at (14, 13) moved 7 and is a click;
    // released at (18, 14) it moved 12 and is not.
    if (m_bPressed && !m_bSelected
        && (event->pos() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
        emit signalClicked(m_iPageNumber);
    QWidget::mouseReleaseEvent(event);
}

void PageThumbWidget::resizeEvent(QResizeEvent *event)
{
    // Frame and label are outside the layout, so they are placed by hand; the label is null when
    // the tile was built without one.
    m_pSelectionFrame->move(0, 0);
    if (m_pPageLabel)
        m_pPageLabel->move(kPageLabelPos);
    QWidget::resizeEvent(event);
}
