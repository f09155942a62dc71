/*
 * Paints one picture tile as a widget whose size, cursor, look and click behaviour follow from its
 * numeric kind. The kind's table row sets the geometry at construction and selects the routine in
 * paintEvent; that routine draws m_pixmap and records its buttons' rectangles, which handleClick
 * compares with the release point to choose a signal. Pictures come from a path, as an image or
 * from a thread-pool load, and apart from one stored placeholder they pass through prepared()
 * first. setImagePath, setThumbnailImage and loadImageOnPool raise m_iPictureCount, so a pool
 * result that has been overtaken can be recognised and dropped.
 */
#include "CustomImageNodeWidget.h"

#include "studiodesk/channelmanager/pictures/ThumbnailPreparation.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QThreadPool>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const char kPlaceholderFolder[] = ":/res/resources/newui/spec";
const char kStoredPlaceholder[] = ":/res/resources/newui/channel/placeholder.png";
const char kNodeBackground[] = ":/res/resources/newui/spec/source_back.png";

// Placeholder art drawn at its own size when it fits.
const char *const kDefaultImages[] = {
    ":/resources/channels/default_camerapic.png", ":/resources/channels/camera_lost.png",
    ":/resources/channels/file_default.png",      ":/resources/channels/file_lost.png",
    ":/resources/channels/audio_lost.png",        ":/resources/channels/video_lost.png",
    ":/resources/channels/default_audio.png",     ":/resources/channels/default_video.png",
};

enum class Look { Plain, Background, Sticker, SourceRow, MultiPage, Page, Share, Avatar, MediaItem, Nothing };

// One row of kKindRules. Rows are found by position, not by the kind field, so row n has to
// describe kind n and a new kind needs its row at exactly that place.
struct KindRule
{
    int kind;
    Look look;
    bool bordered;       // widget = node + 2 x border; else 154 x 92
    bool pointingHand;
};

// Size, cursor and painting of every node kind; kind 0 keeps the given size
// and kind 6 is 166 x 92.
const KindRule kKindRules[] = {
    {0, Look::Plain, false, false},          {1, Look::Background, true, true},
    {2, Look::Background, true, true},       {3, Look::Sticker, true, true},
    {4, Look::SourceRow, false, false},      {5, Look::SourceRow, false, false},
    {6, Look::MultiPage, false, false},      {7, Look::Page, true, false},
    {8, Look::SourceRow, false, false},      {9, Look::Sticker, true, false},
    {10, Look::Sticker, true, false},        {11, Look::Share, true, false},
    {12, Look::Share, true, false},          {13, Look::Share, true, false},
    {14, Look::Share, true, false},          {15, Look::Nothing, false, false},
    {16, Look::Avatar, true, true},          {17, Look::MediaItem, true, false},
};

const KindRule &ruleOf(int kind)
{
    // effectiveKind comes first because it replaces numbers outside the known range, which would
    // otherwise index past the table.
    return kKindRules[CustomImageNodeWidget::effectiveKind(kind)];
}

const QSize kRowSize(154, 92);
const QSize kMultiPageSize(166, 92);
// Equals the space paintMultiPage leaves on the front sheet: 116 x 76 less 6 each way is 110 x 70.
const QSize kMultiPageThumbnail(110, 70);

QPixmap halfPixmap(const QString &path)
{
    const QPixmap icon(path);
    if (icon.isNull())
        return icon;
    return icon.scaled(icon.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool isStickerKind(int kind)
{
    return kind == CustomImageNodeWidget::Sticker || kind == CustomImageNodeWidget::StaticSticker
        || kind == CustomImageNodeWidget::UserStaticSticker;
}

bool hits(const QRectF &rect, const QPoint &pos)
{
    // A rectangle that was never painted, or was cleared by leaveEvent, is not valid and so can't
    // be hit.
    return rect.isValid() && rect.contains(pos);
}

} // namespace

// Sets neither a fixed size nor a picture; geometry by kind is applied by the other constructor
// alone.
CustomImageNodeWidget::CustomImageNodeWidget(QWidget *parent)
    : QWidget(parent)
{
}

CustomImageNodeWidget::CustomImageNodeWidget(const QString &imagePath, const QSize &size, int nodeKind, int border,
                                             int cornerRadius, int outerRadius, QWidget *parent)
    : QWidget(parent)
    , m_strImagePath(imagePath)
    , m_nodeSize(size)
    , m_iBorder(border)
    , m_iCornerRadius(cornerRadius)
    , m_iOuterRadius(outerRadius)
    , m_iNodeKind(nodeKind)
{
    applyKindGeometry();
    updatePixmap();
}

int CustomImageNodeWidget::effectiveKind(int kind)
{
    return kind < PlainHolder || kind > MediaLibraryItem ? int(NoNode) : kind;
}

void CustomImageNodeWidget::applyKindGeometry()
{
    const int kind = effectiveKind(m_iNodeKind);
    const KindRule &rule = ruleOf(kind);
    // A default QSize is -1 x -1; raising it to at least 0 keeps negative sizes away from
    // setFixedSize.
    const QSize node = m_nodeSize.expandedTo(QSize(0, 0));
    if (kind == MultiPageRow) {
        setFixedSize(kMultiPageSize);
        // The pages button lights up under the pointer, which needs move events while no mouse
        // button is held.
        setMouseTracking(true);
    } else if (rule.bordered) {
        // The border surrounds the node on both sides: a 90 x 52 node with a border of 3 makes a
        // 96 x 58 widget.
        setFixedSize(node.width() + 2 * m_iBorder, node.height() + 2 * m_iBorder);
    } else if (kind != PlainHolder) {
        setFixedSize(kRowSize);
    } else {
        setFixedSize(node);
    }
    if (rule.pointingHand)
        setCursor(Qt::PointingHandCursor);
}

bool CustomImageNodeWidget::isDefaultImage(const QString &path)
{
    for (const char *image : kDefaultImages) {
        if (path == QLatin1String(image))
            return true;
    }
    // Art from the placeholder folder counts as default whatever its file name, so new files there
    // need no entry in the list.
    return path.contains(QLatin1String(kPlaceholderFolder));
}

QString CustomImageNodeWidget::effectiveImagePath() const
{
    return m_strSecondImagePath.isEmpty() ? m_strImagePath : m_strSecondImagePath;
}

// Indexes start at 0 and the tags at 1, so index 0 shows "1".
QString CustomImageNodeWidget::pageTagText() const
{
    return QStringLiteral("%1").arg(m_iIndex + 1);
}

void CustomImageNodeWidget::setSelected(bool selected)
{
    m_bSelected = selected;
    // Selecting a tile also makes it count as playing; setPlayingState has to follow if it should
    // be selected but paused.
    m_bPlaying = selected;
    update();
}

void CustomImageNodeWidget::setImagePath(const QString &path)
{
    // Makes a pool load still under way outdated, so its late result can't overwrite this path.
    ++m_iPictureCount;
    m_strImagePath = path;
    updatePixmap();
    update();
}

void CustomImageNodeWidget::setDownloadState(bool downloaded)
{
    m_bDownloaded = downloaded;
    m_bDownloading = false;
    update();
}

// 100 completes the download. Lower values, 0 included, mark it as running, which keeps
// clickElsewhere from asking for it a second time.
void CustomImageNodeWidget::setDownloadProgress(int percent)
{
    m_iDownloadProgress = percent;
    if (percent == 100) {
        m_bDownloaded = true;
        m_bDownloading = false;
    } else if (percent < 100) {
        m_bDownloading = true;
    }
    update();
}

void CustomImageNodeWidget::resetDownloadState()
{
    m_bDownloaded = false;
    m_bDownloading = false;
    m_iDownloadProgress = 0;
    update();
}

void CustomImageNodeWidget::setThumbnailImage(const QImage &picture)
{
    const OcuviRenderLog::Scope trace("thumbnail.store", this, -1, -1);
    trace.image("input", picture);
    ++m_iPictureCount;
    // While the path names the stored placeholder, the given picture is set aside and the
    // placeholder is shown at its own size.
    if (m_strImagePath == QLatin1String(kStoredPlaceholder))
        m_pixmap = QPixmap(m_strImagePath);
    else
        preparePixmap(picture);
    // The same key is traced in paintEvent, so the two entries show whether a paint used the
    // pixmap stored here.
    trace.mark("stored.pixmapKey", m_pixmap.cacheKey());
    update();
}

void CustomImageNodeWidget::setPlayingState(bool playing)
{
    m_bPlaying = playing;
    update();
}

// Stores the two values and nothing more: no picture is loaded, the size stays and no repaint is
// requested.
void CustomImageNodeWidget::keepPathAndKind(const QString &imagePath, int nodeKind)
{
    m_strImagePath = imagePath;
    m_iNodeKind = nodeKind;
}

void CustomImageNodeWidget::setNodeKind(int kind)
{
    m_iNodeKind = kind;
    // The kind decides between fitting and covering and may change the target size, so the picture
    // is read from its path and prepared again. The widget's fixed size and cursor are not
    // touched.
    updatePixmap();
    update();
}

// An empty path or an unreadable file leaves the previous pixmap in place.
void CustomImageNodeWidget::updatePixmap()
{
    if (m_strImagePath.isEmpty())
        return;
    const QImage source(m_strImagePath);
    if (!source.isNull())
        preparePixmap(source);
}

void CustomImageNodeWidget::preparePixmap(const QImage &source)
{
    m_pixmap = QPixmap::fromImage(prepared(preparation(), source, m_strImagePath));
}

// Copies by value what prepared() needs, so a pool thread can work without touching the widget.
CustomImageNodeWidget::Preparation CustomImageNodeWidget::preparation() const
{
    const int kind = effectiveKind(m_iNodeKind);
    return {kind, kind == MultiPageRow ? kMultiPageThumbnail : m_nodeSize, m_iCornerRadius, m_bCoverFromTop};
}

// Runs on the GUI thread and on pool threads, hence it takes its input as arguments and works with
// QImage, since QPixmap belongs to the GUI thread. A null result means there is nothing to draw.
QImage CustomImageNodeWidget::prepared(const Preparation &node, const QImage &source, const QString &path)
{
    // A node without a size (a holder built bare) has nothing to prepare.
    if (node.size.isEmpty() || source.isNull())
        return QImage();
    // Default art that fits is not enlarged: 60 x 40 art in a 90 x 52 node stays 60 x 40 and is
    // centred when painted.
    if (source.width() <= node.size.width() && source.height() <= node.size.height() && isDefaultImage(path))
        return source;
    return isStickerKind(node.kind) ? ThumbnailPreparation::fitted(source, node.size)
                                    : ThumbnailPreparation::coverRounded(source, node.size, node.cornerRadius,
                                                                         node.fromTop);
}

// Finds the path, reads the file and scales the picture off the GUI thread, then hands the result
// back through the event loop. The latest request wins: if two loads take counts 1 and 2, the
// result of the first finds 2 in the widget and is dropped, whichever finishes first. pathOnPool
// runs on the pool thread, so it must not touch widgets.
void CustomImageNodeWidget::loadImageOnPool(std::function<QString()> pathOnPool)
{
    const quint64 count = ++m_iPictureCount;
    // Taken now, on the GUI thread; a change of kind during the load doesn't affect this result.
    const Preparation node = preparation();
    QPointer<CustomImageNodeWidget> guard(this);
    QThreadPool::globalInstance()->start([guard, count, node, pathOnPool = std::move(pathOnPool)] {
        const QString path = pathOnPool();
        const QImage picture = path.isEmpty() ? QImage() : prepared(node, QImage(path), path);
        // The application outlives every node; the guard is read on the GUI thread only.
        QMetaObject::invokeMethod(
            qApp,
            [guard, count, path, picture] {
                // The guard is tested first because it is null once the tile has been deleted, and
                // the count can't be read then.
                if (!guard || guard->m_iPictureCount != count)
                    return;
                guard->m_strImagePath = path;
                // With a failed load or an empty path the new path is still stored, but the old
                // picture stays visible.
                if (!picture.isNull())
                    guard->m_pixmap = QPixmap::fromImage(picture);
                guard->update();
            },
            Qt::QueuedConnection);
    });
}

QRect CustomImageNodeWidget::pictureRect() const
{
    return QRect(QPoint(m_iBorder, m_iBorder), m_nodeSize);
}

// Measured from the widget's actual size, while pictureRect goes by the node size. For bordered
// kinds the two agree; for the fixed 154 x 92 rows they can differ.
QRect CustomImageNodeWidget::innerRect() const
{
    return rect().adjusted(m_iBorder, m_iBorder, -m_iBorder, -m_iBorder);
}

// ---- mouse ----

void CustomImageNodeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_ptPress = event->pos();
    QWidget::mousePressEvent(event);
}

void CustomImageNodeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_ptRelease = event->pos();
        const bool click = (m_ptRelease - m_ptPress).manhattanLength() < QApplication::startDragDistance();
        // After a delete the owner may already have deleted the tile.
        if (click && handleClick(m_ptRelease))
            return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Buttons are tested before the tile itself, and the first hit decides. True is returned after a
// delete alone, and from the emit onwards nothing of the tile is used, since a slot may have
// destroyed it.
bool CustomImageNodeWidget::handleClick(const QPoint &pos)
{
    if (hits(m_moreRect, pos)) {
        // The icon's corner is sent in screen coordinates, so the receiver can place something
        // there without knowing the tile.
        emit signalShowMore(m_iIndex, mapToGlobal(m_moreRect.topLeft().toPoint()));
    } else if (hits(m_deleteRect, pos)) {
        emit signalDeleteItem(m_iIndex);
        return true;
    } else if (hits(m_playRect, pos)) {
        // The play rectangle outlives a deselection, so on an unselected tile a click there
        // selects like any other click.
        if (m_bSelected) {
            emit signalPauseOrPlay(m_iIndex, !m_bPlaying);
            // Flipped after the signal: a directly connected slot still finds the old state in the
            // tile and should go by the argument.
            m_bPlaying = !m_bPlaying;
            update();
        } else {
            emit signalItemClicked(m_iIndex, true);
        }
    } else if (hits(m_pagesRect, pos)) {
        emit signalShowPages(m_iIndex);
    } else if (!m_bSelected) {
        clickElsewhere();
    }
    return false;
}

// Items that must be downloaded first ask for it once, and wait for it.
void CustomImageNodeWidget::clickElsewhere()
{
    const int kind = effectiveKind(m_iNodeKind);
    if (kind != Avatar && kind != MediaLibraryItem) {
        emit signalItemClicked(m_iIndex, true);
        return;
    }
    if (m_bDownloaded) {
        emit signalItemClicked(m_iIndex, true);
    } else if (!m_bDownloading) {
        // Set before the signal, so a slot that reports progress or completion at once has the
        // last word on the state.
        m_bDownloading = true;
        emit signalToDownload(m_iIndex, true);
    }
}

void CustomImageNodeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (effectiveKind(m_iNodeKind) == MultiPageRow) {
        updatePagesHover(event->pos());
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CustomImageNodeWidget::updatePagesHover(const QPoint &pos)
{
    m_bPagesHovered = hits(m_pagesRect, pos);
}

void CustomImageNodeWidget::enterEvent(QEvent *event)
{
    m_bHovered = true;
    const int kind = effectiveKind(m_iNodeKind);
    // The pointer may enter straight onto the pages button, and an enter event of type QEvent has
    // no position, so the global one is used.
    if (kind == MultiPageRow)
        updatePagesHover(mapFromGlobal(QCursor::pos()));
    // This kind has no hand cursor in the table; it gets one on entry and the arrow back in
    // leaveEvent.
    if (kind == MediaLibraryItem)
        setCursor(Qt::PointingHandCursor);
    update();
    QWidget::enterEvent(event);
}

void CustomImageNodeWidget::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    m_bPagesHovered = false;
    // The more and delete icons are painted while hovering, so their hit areas must go with them;
    // otherwise a click could hit an icon no longer shown. The play and pages rectangles stay.
    m_moreRect = QRectF();
    m_deleteRect = QRectF();
    update();
    if (effectiveKind(m_iNodeKind) == MediaLibraryItem)
        setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

// ---- painting ----

void CustomImageNodeWidget::paintEvent(QPaintEvent *)
{
    const OcuviRenderLog::Scope trace("thumbnail.paint", this, -1, -1);
    trace.mark("pixmapKey", m_pixmap.cacheKey());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    switch (ruleOf(m_iNodeKind).look) {
    case Look::Plain: paintPlain(painter); break;
    case Look::Background: paintBackground(painter); break;
    case Look::Sticker: paintSticker(painter); break;
    case Look::SourceRow: paintSourceRow(painter); break;
    case Look::MultiPage: paintMultiPage(painter); break;
    case Look::Page: paintPage(painter); break;
    case Look::Share: paintShare(painter); break;
    case Look::Avatar: paintAvatar(painter); break;
    case Look::MediaItem: paintMediaItem(painter); break;
    case Look::Nothing: break;
    }
}

// Draws without scaling. A 60 x 40 pixmap in a 90 x 52 area is offset by 15 and 6; one larger than
// the area sticks out on both sides.
void CustomImageNodeWidget::paintCentred(QPainter &painter, const QRect &area) const
{
    if (m_pixmap.isNull())
        return;
    painter.drawPixmap(area.left() + (area.width() - m_pixmap.width()) / 2,
                       area.top() + (area.height() - m_pixmap.height()) / 2, m_pixmap);
}

void CustomImageNodeWidget::paintFittedOrCentred(QPainter &painter, const QRect &area) const
{
    if (m_pixmap.isNull())
        return;
    // Both sides must be smaller. For a 90 x 52 node, 60 x 40 is centred but 60 x 52 is stretched
    // over the area.
    if (m_pixmap.width() < m_nodeSize.width() && m_pixmap.height() < m_nodeSize.height())
        paintCentred(painter, area);
    else
        painter.drawPixmap(area, m_pixmap);
}

void CustomImageNodeWidget::paintMask(QPainter &painter) const
{
    const QPixmap mask = halfPixmap(m_bSelected ? QStringLiteral(":/res/resources/newui/cameraset/cameraset_selected_mask.png")
                                              : QStringLiteral(":/res/resources/newui/cameraset/cameraset_normal_mask.png"));
    // Covers the whole widget and is painted before the picture, so what remains visible around
    // the picture acts as the selection frame.
    painter.drawPixmap(rect(), mask);
}

void CustomImageNodeWidget::paintThinFrame(QPainter &painter) const
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(pictureRect()), m_iCornerRadius, m_iCornerRadius);
    painter.save();
    painter.setPen(QPen(QColor(0xEBEBEB), 1));
    // Without this a brush set earlier would fill the shape instead of leaving just its outline.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    painter.restore();
}

void CustomImageNodeWidget::paintDeleteButton(QPainter &painter)
{
    const QPixmap icon = halfPixmap(QStringLiteral(":/res/resources/newui/cameraset/delete_image.png"));
    // QRect::right() is the last pixel inside, one less than left plus width. In a widget 96 wide
    // a 16-pixel icon starts at 95 - 5 - 16 = 74 and leaves 6 pixels free.
    const QRect place(rect().right() - 5 - icon.width(), 4, icon.width(), icon.height());
    painter.drawPixmap(place.topLeft(), icon);
    m_deleteRect = place;
}

// The more icon 4 pixels left of and below topRight.
void CustomImageNodeWidget::paintMoreButton(QPainter &painter, const QPoint &topRight)
{
    const QPixmap icon = halfPixmap(QStringLiteral(":/resources/scenes/more.png"));
    // Callers pass left plus width as x, so the gap is exactly 4: with x = 94 a 16-pixel icon
    // covers 74 to 89.
    const QRect place(topRight.x() - 4 - icon.width(), topRight.y() + 4, icon.width(), icon.height());
    painter.drawPixmap(place.topLeft(), icon);
    m_moreRect = place;
}

// The ring while a download runs, else the badge that asks for one; nothing
// once the item is there.
void CustomImageNodeWidget::paintDownloadState(QPainter &painter, const QColor &baseColour,
                                               const QColor &progressColour, const QRect &badge,
                                               const QString &badgePath) const
{
    if (m_bDownloaded)
        return;
    // Goes by the progress number, not by m_bDownloading, so the badge stays after the click that
    // asks for the download until progress rises above 0.
    if (m_iDownloadProgress <= 0) {
        painter.drawPixmap(badge, QPixmap(badgePath));
        return;
    }
    const QRect inner = innerRect();
    const QRect ring(inner.left() + inner.width() - 20, inner.top() + 4, 16, 16);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(baseColour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawEllipse(ring);
    // One pixel thinner than the base ring, which leaves a rim of the base colour beside the arc.
    painter.setPen(QPen(progressColour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Qt counts angles in sixteenths of a degree, with 0 at three o'clock and negative spans
    // clockwise. The arc starts at the top, and 25 percent gives 90 degrees, a span of -1440.
    // Whole degrees are used: 33 percent is 118.
    painter.drawArc(ring, 90 * 16, -(m_iDownloadProgress * 360 / 100) * 16);
    painter.restore();
}

// The selection mask and the picture stretched over the inner area.
void CustomImageNodeWidget::paintMaskedPicture(QPainter &painter) const
{
    paintMask(painter);
    if (!m_pixmap.isNull())
        painter.drawPixmap(innerRect(), m_pixmap);
}

// Style A.
void CustomImageNodeWidget::paintPlain(QPainter &painter)
{
    const QPixmap background(QString::fromLatin1(kNodeBackground));
    if (!background.isNull())
        painter.drawPixmap(pictureRect(), background);
    paintFittedOrCentred(painter, pictureRect());
}

// Style B.
void CustomImageNodeWidget::paintBackground(QPainter &painter)
{
    paintMaskedPicture(painter);
    if (effectiveKind(m_iNodeKind) == UserBackground && m_bHovered)
        paintDeleteButton(painter);
}

// Style C.
void CustomImageNodeWidget::paintSticker(QPainter &painter)
{
    paintMask(painter);
    // Stickers are centred at their prepared size, not stretched over the inner area as
    // backgrounds are.
    paintCentred(painter, innerRect());
    if (effectiveKind(m_iNodeKind) == UserStaticSticker && m_bHovered)
        paintDeleteButton(painter);
}

// Style D.
void CustomImageNodeWidget::paintSourceRow(QPainter &painter)
{
    if (m_bSelected)
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/resources/channels/sourcenode_border.png")));
    else if (m_bHovered)
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/resources/channels/sourcenode_border_hover.png")));
    paintThinFrame(painter);
    const QRect picture = pictureRect();
    paintFittedOrCentred(painter, picture);
    if (m_bHovered)
        paintMoreButton(painter, QPoint(picture.left() + picture.width(), picture.top()));
    // The play button belongs to a selected media row; on the other rows m_playRect is never
    // written and so can't be hit.
    if (effectiveKind(m_iNodeKind) != MediaRow || !m_bSelected)
        return;
    const QPixmap button(m_bPlaying ? QStringLiteral(":/resources/channels/pause.png")
                                    : QStringLiteral(":/resources/channels/play.png"));
    const QRect place(picture.left() + (picture.width() - button.width()) / 2,
                      picture.top() + (picture.height() - button.height()) / 2, button.width(), button.height());
    painter.drawPixmap(place.topLeft(), button);
    m_playRect = place;
}

// Style E: the document card with its page stack and pages button.
void CustomImageNodeWidget::paintMultiPage(QPainter &painter)
{
    if (m_bSelected)
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/resources/channels/doc_selected.png")));
    else if (m_bHovered)
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/resources/channels/doc_hover.png")));
    // Each sheet is placed relative to the one in front: the front one covers x 8 to 124, the
    // middle one starts at 106 and the rear one at 111, ending at 135. They are drawn from rear to
    // front so that the right edges peek out.
    const QRect card(5, 5, 156, 82);
    painter.drawPixmap(card, QPixmap(QStringLiteral(":/resources/channels/doc_bg.png")));
    const QRect pages(card.left() + 3, card.top() + 3, 116, 76);
    const QRect middle(pages.left() + pages.width() - 18, pages.top() + 4, 24, 68);
    const QRect bottom(middle.left() + middle.width() - 19, middle.top() + 6, 24, 56);
    painter.drawPixmap(bottom, QPixmap(QStringLiteral(":/resources/channels/doc_bottom.png")));
    painter.drawPixmap(middle, QPixmap(QStringLiteral(":/resources/channels/doc_middle.png")));
    painter.drawPixmap(pages, QPixmap(QStringLiteral(":/resources/channels/doc_thumnail.png")));
    paintCentred(painter, QRect(pages.left() + 2, pages.top() + 3, pages.width() - 6, pages.height() - 6));

    // Starts at 139, 4 pixels after the rear sheet, and ends at 159, inside the card, which ends
    // at 161. Its hit area is recorded whether or not the tile is hovered.
    const QRect pagesButton(bottom.left() + bottom.width() + 4, card.top(), 20, 80);
    m_pagesRect = pagesButton;
    painter.drawPixmap(pagesButton, QPixmap(m_bPagesHovered ? QStringLiteral(":/resources/channels/doc_selected_spread.png")
                                                            : QStringLiteral(":/resources/channels/doc_normal_spread.png")));
    // The more icon is aligned to the pages button instead of the card's edge, so the two hit
    // areas don't overlap.
    if (m_bHovered)
        paintMoreButton(painter, QPoint(pagesButton.left(), card.top()));
}

// Style F: a document page with its number tag.
void CustomImageNodeWidget::paintPage(QPainter &painter)
{
    if (m_bSelected)
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/resources/channels/normal_page.png")));
    const QRect inner = innerRect();
    paintCentred(painter, inner);
    const QRect tag(inner.left() + inner.width() - 38, inner.top(), 38, 18);
    painter.drawPixmap(tag, QPixmap(m_bSelected ? QStringLiteral(":/resources/channels/page_blue.png")
                                                : QStringLiteral(":/resources/channels/page_gray.png")));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, pageTagText());
    painter.restore();
    // Painted last, because the hover picture lies over both the page and its number tag.
    if (m_bHovered)
        painter.drawPixmap(rect().adjusted(1, 1, -1, -1),
                           QPixmap(QStringLiteral(":/resources/channels/normal_page_hover.png")));
}

// Style G.
void CustomImageNodeWidget::paintShare(QPainter &painter)
{
    // Grows the node's rectangle back by the border, so the frame surrounds the picture and leaves
    // its area to the drawing below.
    const QRect frame = pictureRect().adjusted(-m_iBorder, -m_iBorder, m_iBorder, m_iBorder);
    if (m_bSelected)
        painter.drawPixmap(frame, QPixmap(QStringLiteral(":/surface/resources/surface/camerasetting/share_checked.png")));
    else if (m_bHovered)
        painter.drawPixmap(frame, QPixmap(QStringLiteral(":/surface/resources/surface/camerasetting/share_hover.png")));
    paintThinFrame(painter);
    paintCentred(painter, pictureRect());
}

// Style H.
void CustomImageNodeWidget::paintAvatar(QPainter &painter)
{
    paintMaskedPicture(painter);
    const QRect inner = innerRect();
    paintDownloadState(painter, Qt::gray, QColor(QStringLiteral("#4B66EB")),
                       QRect(inner.left() + inner.width() - 20, inner.top() + 2, 17, 14),
                       QStringLiteral(":/res/resources/newui/cameraset/todownload.png"));
}

// Style I.
void CustomImageNodeWidget::paintMediaItem(QPainter &painter)
{
    paintMaskedPicture(painter);
    const QRect inner = innerRect();
    if (m_bDynamicFlag)
        painter.drawPixmap(inner.topLeft() + QPoint(4, 4),
                           QPixmap(QStringLiteral(":/medialib/resources/newui/medialib/dynamicvflag.png")));
    QColor baseColour(Qt::black);
    baseColour.setAlphaF(0.8);
    // Follows the picture because the badge or ring sits on top of it. The badge leaves 5 pixels
    // free at the right, the ring 4.
    paintDownloadState(painter, baseColour, QColor(QStringLiteral("#EFE5F7")),
                       QRect(inner.left() + inner.width() - 24, inner.top() + 4, 19, 17),
                       QStringLiteral(":/medialib/resources/newui/medialib/undownloadflag.png"));
    // The tick sits at the bottom right, 5 pixels from the side and 4 from the bottom, clear of
    // the download mark at the top.
    if (m_bSelected)
        painter.drawPixmap(QRect(inner.left() + inner.width() - 22, inner.top() + inner.height() - 20, 17, 16),
                           QPixmap(QStringLiteral(":/medialib/resources/newui/medialib/selected.png")));
}
