/*
 * Draws and operates one source or page card on a graphics scene. Painting lays out the frame,
 * picture and controls for the card's kind and records the rectangle of each control; a later
 * click is matched against those rectangles in clickStep and becomes a signal. A picture path is
 * merely noted when set, and preparePicture reads the file at the first paint or query, while an
 * image handed in directly is prepared at once. Flags such as hovered, selected and lost decide
 * both what is painted and which click rule applies.
 */
#include "CustomImageNodeItem.h"

#include "studiodesk/channelmanager/pictures/ThumbnailPreparation.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const char kCustomImageNodeItemFolder[] = ":/surface/resources/surface/channel/";

// Placeholder art, drawn at its own size when it fits the card.
const char *const kPlaceholders[] = {
    "video_cn.png",  "video_en.png",  "video_lost_cn.png",  "video_lost_en.png",
    "audio_cn.png",  "audio_en.png",  "audio_lost_cn.png",  "audio_lost_en.png",
    "file_cn.png",   "file_en.png",   "file_lost_cn.png",   "file_lost_en.png",
    "camera_cn.png", "camera_en.png", "camera_lost_cn.png", "camera_lost_en.png",
};

// The picture area starts here inside the 196 x 119 card; the margin around it is where the frame
// and its shadow are drawn.
const QPointF kContentOrigin(9, 8);

QString channelPicture(const char *name)
{
    return QLatin1String(kCustomImageNodeItemFolder) + QLatin1String(name);
}

QImage loadIcon(const char *name)
{
    return QImage(channelPicture(name));
}

QImage halfIcon(const char *name)
{
    // A picture that failed to load is returned as it is, because scaling a null image makes Qt
    // print a warning.
    const QImage icon = loadIcon(name);
    if (icon.isNull())
        return icon;
    return icon.scaled(icon.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage squareIcon(const char *name)
{
    const QImage icon = loadIcon(name);
    if (icon.isNull())
        return icon;
    return icon.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// These kinds are prepared with fitted() instead of being covered and rounded; ItemKind has no
// names for them.
bool isFittingCardKind(int kind)
{
    return kind == 3 || kind == 9 || kind == 10;
}

// Works as a range test, so the share kinds must keep consecutive values, 11 to 14, with nothing
// unrelated between them.
bool isShareKind(int kind)
{
    return kind >= CustomImageNodeItem::DesktopShareCard && kind <= CustomImageNodeItem::AppMirrorCard;
}

bool hasSettingsButtons(int kind)
{
    return kind == CustomImageNodeItem::CameraCard || kind == CustomImageNodeItem::MediaCard;
}

const QString kNextPage = QStringLiteral("Next Page");
const QString kPreviousPage = QStringLiteral("Previous Page");

} // namespace

CustomImageNodeItem::CustomImageNodeItem(QSize size, int kind, QString imagePath, int cornerRadius,
                                         QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_nodeSize(size)
    , m_iKind(kind)
    , m_strImagePath(imagePath)
    , m_iCornerRadius(cornerRadius)
{
    setFlag(QGraphicsItem::ItemIsFocusable);
    setAcceptHoverEvents(true);
    // Merely marks the picture as pending; no file is opened while the card is being built.
    scaledAndClipImage();
}

// Read when the card is first painted or hovered, as its picture is.
void CustomImageNodeItem::loadIcons()
{
    if (m_bIconsLoaded)
        return;
    m_bIconsLoaded = true;
    const bool pages = m_iKind == PictureCard || m_iKind == MultiPageCard || isShareKind(m_iKind);
    if (pages) {
        m_moreIcon = halfIcon("file_more.png");
        m_previousIcon = loadIcon("pre.png");
        m_nextIcon = loadIcon("next.png");
    }
    if (m_iKind == MediaCard) {
        m_pauseIcon = halfIcon("pause.png");
        m_playIcon = halfIcon("play.png");
    }
    if (isShareKind(m_iKind))
        m_closeIcon = halfIcon("finish.png");
}

bool CustomImageNodeItem::isPlaceholder(const QString &path)
{
    for (const char *name : kPlaceholders) {
        if (path == channelPicture(name))
            return true;
    }
    return false;
}

bool CustomImageNodeItem::isPlaceholder() const
{
    return isPlaceholder(m_strImagePath);
}

// An empty path marks nothing, so a picture prepared earlier stays on the card.
void CustomImageNodeItem::scaledAndClipImage()
{
    if (!m_strImagePath.isEmpty())
        m_bPicturePending = true;
}

void CustomImageNodeItem::preparePicture() const
{
    if (!m_bPicturePending)
        return;
    // Cleared before the read, so a file that can't be loaded is tried and logged once, not at
    // each repaint. The previous pixmap is kept in that case.
    m_bPicturePending = false;
    const QImage picture(m_strImagePath);
    if (picture.isNull()) {
        qInfo().noquote() << QStringLiteral("image error(%1)").arg(m_strImagePath);
        return;
    }
    scaledAndClipImage(picture);
}

void CustomImageNodeItem::scaledAndClipImage(const QImage &picture) const
{
    // An image passed to setImage also ends a pending read. Without this, the next paint would
    // load the file at m_strImagePath and replace the image just given.
    m_bPicturePending = false;
    // A card without a size, or no picture, shows nothing.
    if (m_nodeSize.isEmpty() || picture.isNull()) {
        m_pixmap = QPixmap();
        return;
    }
    // The placeholder test looks at the card's path, not at the picture, so an image from setImage
    // is also left unscaled if it fits and the path names placeholder art.
    if (picture.width() <= m_nodeSize.width() && picture.height() <= m_nodeSize.height() && isPlaceholder()) {
        m_pixmap = QPixmap::fromImage(picture);
        return;
    }
    m_pixmap = QPixmap::fromImage(isFittingCardKind(m_iKind)
                                      ? ThumbnailPreparation::fitted(picture, m_nodeSize)
                                      : ThumbnailPreparation::coverRounded(picture, m_nodeSize, m_iCornerRadius));
}

void CustomImageNodeItem::setImagePath(const QString &path)
{
    m_strImagePath = path;
    scaledAndClipImage();
    update();
}

void CustomImageNodeItem::setImage(const QImage &image)
{
    if (m_iKind == WindowShareCard && m_bLost)
        return;
    scaledAndClipImage(image);
    update();
}

// Selecting a card also switches it to the playing look, and deselecting switches it back. To show
// a selected but paused card, call setPlayingState afterwards.
void CustomImageNodeItem::setSelectedState(bool selected)
{
    m_bSelected = selected;
    m_bPlaying = selected;
    update();
}

void CustomImageNodeItem::setPlayingState(bool playing)
{
    m_bPlaying = playing;
    update();
}

void CustomImageNodeItem::setSlideShowMode()
{
    m_bSlideShow = true;
    update();
}

void CustomImageNodeItem::setLostState(bool lost)
{
    m_bLost = lost;
    update();
}

void CustomImageNodeItem::setCurrentPage(int page)
{
    if (page == m_iCurrentPage)
        return;
    m_iCurrentPage = page;
    update();
}

// The picture is marked for a new read because the kind decides whether it is fitted or covered
// and rounded.
void CustomImageNodeItem::setItemType(int kind)
{
    m_iKind = kind;
    scaledAndClipImage();
    update();
}

bool CustomImageNodeItem::pagesStepped() const
{
    return m_iKind == MultiPageCard || m_bSlideShow;
}

void CustomImageNodeItem::gotoNextPage()
{
    if (!pagesStepped())
        return;
    // In a slide show the card only reports the step; its own page number stays as it is and
    // signalPageSwitched is not sent.
    if (m_bSlideShow) {
        emit signalNextStep(kNextPage);
        return;
    }
    // Pages count from 1 to m_iPageCount: on page 3 of 3, 4 > 3 stops the step. With the initial
    // count of 0 there is no next page.
    if (m_iCurrentPage + 1 > m_iPageCount)
        return;
    ++m_iCurrentPage;
    update();
    emit signalPageSwitched(m_iCurrentPage, kNextPage);
}

void CustomImageNodeItem::gotoPreviousPage()
{
    if (!pagesStepped())
        return;
    if (m_bSlideShow) {
        emit signalPreviousStep(kPreviousPage);
        return;
    }
    // Page 1 is the lowest: 1 - 1 gives 0 and the step is dropped without a signal.
    if (m_iCurrentPage - 1 <= 0)
        return;
    --m_iCurrentPage;
    update();
    emit signalPageSwitched(m_iCurrentPage, kPreviousPage);
}

QString CustomImageNodeItem::pageLabelText() const
{
    if (m_iKind == MultiPageCard)
        return QStringLiteral("%1/%2").arg(m_iCurrentPage).arg(m_iPageCount);
    return QStringLiteral("%1/%2").arg(1).arg(1);
}

// This is a full click and not a mere query: it emits whichever signal the point calls for. It
// lets an owner that handles the mouse itself pass clicks on.
bool CustomImageNodeItem::hitTest(const QPointF &parentPos)
{
    return clickStep(mapFromParent(parentPos));
}

QPointF CustomImageNodeItem::topRightIconPos() const
{
    return QPointF(boundingRect().width() - 6, 3);
}

QPointF CustomImageNodeItem::topLeftIconPos() const
{
    return QPointF(4, 3);
}

QRectF CustomImageNodeItem::contentRect() const
{
    return QRectF(kContentOrigin, QSizeF(m_nodeSize));
}

QRectF CustomImageNodeItem::boundingRect() const
{
    return QRectF(0, 0, kCardWidth, kCardHeight);
}

QPainterPath CustomImageNodeItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

// ---- clicks ----

// The first rule that matches wins; only the close icon reports true.
bool CustomImageNodeItem::clickStep(const QPointF &pos)
{
    // A control that was never painted has an empty rectangle, which contains no point, so its
    // rule can't match. The lost flag is asked for as well, since the close icon belongs to lost
    // cards alone.
    if (m_bLost && m_closeRect.contains(pos)) {
        emit signalClickDeleteIcon();
        return true;
    }
    if (m_moreRect.contains(pos)) {
        emit signalShowMore();
    } else if (m_settingsRect.contains(pos)) {
        emit signalShowSettings();
    } else if (m_bSelected && pagesStepped()) {
        // A selected card with page stepping sends the remaining clicks to pageStep, so the play
        // and second-click rules below don't apply to it.
        pageStep(pos);
    } else if (m_bSelected && m_playRect.contains(pos)) {
        // The signal carries the state being asked for. The card's own flag is not changed here;
        // that takes a call to setPlayingState or setSelectedState.
        emit signalPauseOrPlay(!m_bPlaying);
    } else if (!m_bSelected) {
        emit signalItemClicked();
    } else if (m_iKind == PageCard) {
        emit signalItemReClicked();
    }
    return false;
}

// The buttons and the page counter lie over the picture, so the buttons are tested first and the
// counter is excluded by name. A click on the counter therefore does nothing, while one elsewhere
// on the picture of a multi-page card asks for the page list.
void CustomImageNodeItem::pageStep(const QPointF &pos)
{
    if (m_previousRect.contains(pos))
        gotoPreviousPage();
    else if (m_nextRect.contains(pos))
        gotoNextPage();
    else if (m_iKind == MultiPageCard && m_contentRect.contains(pos) && !m_pageLabelRect.contains(pos))
        emit signalShowPages(m_iCurrentPage);
}

void CustomImageNodeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->scenePos();
    // Qt sends the release to the item that accepted the press. The base class ignores a press on
    // an item that is neither movable nor selectable, so without setClickable(true) such a card
    // gets no release and no click of its own.
    if (m_bAcceptsPresses)
        event->accept();
    else
        QGraphicsObject::mousePressEvent(event);
}

void CustomImageNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Compares scene positions, so a card that moves under the pointer doesn't distort the
    // distance. With a drag distance of 10, a move of 6 across and 3 down (9) is still a click,
    // and 6 and 4 (10) is not.
    const bool click = (event->scenePos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    if (click && clickStep(mapFromScene(event->scenePos()))) {
        event->accept();
        return;
    }
    QGraphicsObject::mouseReleaseEvent(event);
}

// ---- hover ----

void CustomImageNodeItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    m_bHovered = true;
    update();
    QGraphicsObject::hoverEnterEvent(event);
}

void CustomImageNodeItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // Has to come before the hover pictures are chosen: if the first call came from a later paint,
    // it would put the resting icons back over them.
    loadIcons();
    const QPointF pos = event->pos();
    if (pagesStepped() && m_bSelected) {
        m_previousIcon = loadIcon(m_previousRect.contains(pos) ? "pre_hover.png" : "pre.png");
        m_nextIcon = loadIcon(m_nextRect.contains(pos) ? "next_hover.png" : "next.png");
        update();
    } else if (hasSettingsButtons(m_iKind)) {
        // Camera and media cards get their settings and more icons here, not in loadIcons, so
        // these icons exist from the first pointer move over the card.
        m_settingsIcon = squareIcon(m_settingsRect.contains(pos) ? "settings_hover.png" : "settings.png");
        m_moreIcon = squareIcon(m_moreRect.contains(pos) ? "operation_more_hover.png" : "operation_more.png");
        update();
    } else if (isShareKind(m_iKind)) {
        m_closeIcon = halfIcon(m_closeRect.contains(pos) ? "finish_hover.png" : "finish.png");
        update();
    }
    QGraphicsObject::hoverMoveEvent(event);
}

void CustomImageNodeItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_bHovered = false;
    update();
    QGraphicsObject::hoverLeaveEvent(event);
}

// ---- painting ----

void CustomImageNodeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    loadIcons();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_iKind == MultiPageCard) {
        paintMultiPageCard(painter);
        return;
    }
    paintBaseCard(painter);
    const QRectF content = contentRect();
    if (m_iKind == CameraCard && m_bHovered) {
        paintSettingsAndMore(painter, true);
    } else if (m_iKind == MediaCard) {
        // An empty source rectangle makes Qt take the whole pixmap and stretch it over the target;
        // the other calls with QRectF() rely on this too.
        painter->drawPixmap(content, QPixmap(channelPicture("av_mask.png")), QRectF());
        if (m_bHovered)
            paintSettingsAndMore(painter, false);
        const QImage &button = m_bPlaying ? m_pauseIcon : m_playIcon;
        // Recorded even when the card isn't selected; clickStep then treats a click on the button
        // as an ordinary selecting click.
        m_playRect = QRectF(content.left() + 66, content.top() + 28, button.width(), button.height());
        painter->drawImage(m_playRect.topLeft(), button);
    } else if ((m_iKind == PictureCard || m_iKind == PageCard) && m_bHovered && !m_moreIcon.isNull()) {
        paintTopRightIcon(painter, m_moreIcon, content, m_moreRect);
    } else if (isShareKind(m_iKind) && m_bLost) {
        // A lost share card shows its close icon without hovering, and this branch comes first so
        // that the more icon never takes the same corner.
        paintTopRightIcon(painter, m_closeIcon, content, m_closeRect);
    } else if (isShareKind(m_iKind) && m_bHovered && !m_moreIcon.isNull()) {
        paintTopRightIcon(painter, m_moreIcon, content, m_moreRect);
    }
}

void CustomImageNodeItem::paintPicture(QPainter *painter)
{
    preparePicture();
    const QRectF content = contentRect();
    if (!m_pixmap.isNull()) {
        // A picture smaller than the node in both directions keeps its size and is centred: 100 x
        // 60 in a 160 x 90 node starts 30 right of and 15 below the content corner. Otherwise it
        // is stretched to the content area.
        if (m_pixmap.width() < m_nodeSize.width() && m_pixmap.height() < m_nodeSize.height()) {
            const QPointF corner(content.left() + (content.width() - m_pixmap.width()) / 2,
                                 content.top() + (content.height() - m_pixmap.height()) / 2);
            painter->drawPixmap(corner, m_pixmap);
        } else {
            painter->drawPixmap(content, m_pixmap, QRectF());
        }
    }
    m_contentRect = content;
}

// The selected or hovered frame over the whole card, else the resting one.
void CustomImageNodeItem::paintFrame(QPainter *painter, const char *resting, const QRectF &restingArea) const
{
    // Selection wins over hovering, so a selected card doesn't change its frame when the pointer
    // enters.
    if (m_bSelected)
        painter->drawPixmap(boundingRect(), QPixmap(channelPicture("card_selected.png")), QRectF());
    else if (m_bHovered)
        painter->drawPixmap(boundingRect(), QPixmap(channelPicture("card_hover.png")), QRectF());
    else
        painter->drawPixmap(restingArea, QPixmap(channelPicture(resting)), QRectF());
}

void CustomImageNodeItem::paintBaseCard(QPainter *painter)
{
    const QRectF content = contentRect();
    // The resting frame reaches past the picture for its shadow: a 176 x 99 node gives a 188 x 111
    // area starting at (4, 4).
    paintFrame(painter, "card_normal.png", content.adjusted(-5, -4, 7, 8));
    paintPicture(painter);
    if (!(m_bSlideShow && m_bHovered && m_bSelected))
        return;
    // The card knows no slide numbers in this mode, so the counter reads 1/1.
    paintPageButtons(painter, QRectF(content.left(), content.bottom() - 20, 50, 20),
                     QRectF(content.right() - 50, content.bottom() - 20, 50, 20), 1, 1);
}

void CustomImageNodeItem::paintMultiPageCard(QPainter *painter)
{
    const QRectF content = contentRect();
    paintFrame(painter, "multidoc_shadow.png", QRectF(content.left() - 5, content.top() - 4, 188, 111));
    const QRectF stack(content.left() - 1, content.top() - 1, 178, 101);
    if (m_bSelected || m_bHovered)
        painter->drawPixmap(stack, QPixmap(channelPicture("multidoc_normal.png")), QRectF());
    paintPicture(painter);
    if (m_bHovered)
        paintTopRightIcon(painter, m_moreIcon, stack, m_moreRect);
    // Page buttons need both states, in step with clickStep, which turns pages on a selected card
    // alone.
    if (!(m_bHovered && m_bSelected))
        return;
    paintPageButtons(painter, QRectF(stack.left() + 1, stack.bottom() - 20, 50, 20),
                     QRectF(stack.right() - 50 - 1, stack.bottom() - 20, 50, 20), m_iCurrentPage, m_iPageCount);
}

void CustomImageNodeItem::paintPageButtons(QPainter *painter, const QRectF &previous, const QRectF &next, int page,
                                           int count)
{
    m_previousRect = previous;
    m_nextRect = next;
    // The counter has a fixed width and follows the previous button. On the multi-page card it
    // fills the gap exactly: the buttons cover 9 to 59 and 135 to 185, the counter 59 to 135.
    m_pageLabelRect = QRectF(previous.right(), previous.top(), 76, 20);
    painter->drawImage(previous.topLeft(), m_previousIcon);
    painter->drawImage(next.topLeft(), m_nextIcon);
    painter->drawPixmap(m_pageLabelRect, QPixmap(channelPicture("page_bg.png")), QRectF());
    QFont font = painter->font();
    font.setPixelSize(12);
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(m_pageLabelRect, Qt::AlignCenter, QStringLiteral("%1/%2").arg(page).arg(count));
    painter->restore();
}

// The 60 x 30 strip of settings and more squares near the top-right corner.
void CustomImageNodeItem::paintSettingsAndMore(QPainter *painter, bool onlyLoaded)
{
    const QRectF content = contentRect();
    const QRectF settings(content.right() - 4 - 60, content.top() + 4, 30, 30);
    const QRectF more(settings.right(), settings.top(), 30, 30);
    // With onlyLoaded, an icon that isn't there yet gets no hit area either. Media cards pass
    // false, so both places react to clicks as soon as the hovered card is painted.
    if (!onlyLoaded || !m_settingsIcon.isNull()) {
        painter->drawImage(settings.topLeft(), m_settingsIcon);
        m_settingsRect = settings;
    }
    if (!onlyLoaded || !m_moreIcon.isNull()) {
        painter->drawImage(more.topLeft(), m_moreIcon);
        m_moreRect = more;
    }
}

// The icon with its top-right corner 4 pixels inside the area's.
void CustomImageNodeItem::paintTopRightIcon(QPainter *painter, const QImage &icon, const QRectF &area,
                                            QRectF &record)
{
    // The rectangle goes back to the caller as the hit area. With the area's right edge at 185, an
    // icon 24 wide starts at 157; a null icon gives an empty rectangle that can't be hit.
    record = QRectF(area.right() - 4 - icon.width(), area.top() + 4, icon.width(), icon.height());
    painter->drawImage(record.topLeft(), icon);
}
