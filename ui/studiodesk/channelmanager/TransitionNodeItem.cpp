/*
 * Draws a graphics item for a file on its way into a channel: a card with an animation or a
 * failure notice, a progress bar and a caption. slotSynStateUI stores the state and derives the
 * delete button's rectangle from it; paint and mouseReleaseEvent both work from that rectangle, so
 * the button can be hit only while it is drawn. Each new movie frame asks for a repaint. A click
 * on the button leaves as signals, and the item does not remove itself.
 */
#include "TransitionNodeItem.h"

#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/FileTransferInfo.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMovie>
#include <QPainter>

namespace {

const QRectF kNodeItemCard(9, 8, 176, 99);
// This QColor constructor ignores the alpha byte, so the colour is opaque although the top byte is
// zero.
const QColor kNodeItemText(0x1F1F22);

QPixmap halvedPicture(const QString &path)
{
    const QPixmap picture(path);
    // A picture that fails to load is returned as it is, since there is nothing to scale.
    if (picture.isNull())
        return picture;
    return picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TransitionNodeItem::TransitionNodeItem(QString md5, QGraphicsItem *parent)
    : QGraphicsObject(parent), m_strMd5(std::move(md5))
{
    // The item is the movie's parent, so the two are destroyed together.
    m_pMovie = new QMovie(QStringLiteral(":/surface/resources/surface/channel/transtion.gif"), QByteArray(), this);
    connect(m_pMovie, &QMovie::frameChanged, this, &TransitionNodeItem::slotFrameChanged);
    m_pMovie->start();

    m_pProgress = new CustomSliderItem(QRectF(0, 0, 136, 3),
                                       QStringLiteral(":/surface/resources/surface/channel/slideritem2/"), QSize(), 3,
                                       this);
    // The bar stands at 30 until the first slotSynProgress call.
    m_pProgress->setValue(30);
    m_pProgress->setPos(26, 93);

    m_pCaption = new CustomTextItem(QSizeF(176, 17), this);
    m_pCaption->setPos(9, 119);
    QFont captionFont = m_pCaption->font();
    captionFont.setPixelSize(13);
    m_pCaption->setFont(captionFont);
    m_pCaption->setColor(kNodeItemText);
}

void TransitionNodeItem::setFileInfo(int fileType, const QString &path, const QString &name, const QString &ext)
{
    m_iFileType = fileType;
    m_strPath = path;
    m_strName = name;
    m_strExt = ext;
    // "report" with "pdf" gives "report.pdf"; an empty extension leaves the name without a
    // trailing dot.
    m_pCaption->setText(ext.isEmpty() ? name : QStringLiteral("%1.%2").arg(name, ext));
}

void TransitionNodeItem::setSceneChannel(const QString &sceneId, const QString &channelId)
{
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
}

void TransitionNodeItem::getSceneChannel(QString &sceneId, QString &channelId) const
{
    sceneId = m_strSceneId;
    channelId = m_strChannelId;
}

FileTransferInfo TransitionNodeItem::transferInfo() const
{
    return FileTransferInfo::of(m_iFileType, m_strName, m_strPath, m_strExt, m_strMd5);
}

bool TransitionNodeItem::isInTransfer() const
{
    return TransitionState::isInTransfer(m_iState);
}

void TransitionNodeItem::notifyAddFileSource()
{
    emit signalAddFileSource(m_strMd5);
}

void TransitionNodeItem::slotSynStateUI(int state)
{
    // Has to be stored first, because deleteButtonPicture below reads it.
    m_iState = state;
    if (state == TransitionState::Failed)
        m_pProgress->hide();
    const bool button = !deleteButtonPicture().isEmpty();
    // With the card at (9, 8) and 176 wide, the button covers x 147 to 181 and y 12 to 38, 4 px
    // from the card's top and right edges. States without a button get an empty rectangle, which
    // contains no point.
    m_deleteRect = button ? QRectF(kNodeItemCard.left() + 138, kNodeItemCard.top() + 4, 34, 26) : QRectF();
    update();
}

QString TransitionNodeItem::deleteButtonPicture() const
{
    if (m_iState == TransitionState::Uploading || m_iState == TransitionState::Registering)
        return QStringLiteral(":/surface/resources/surface/channel/uploading_delete.png");
    if (m_iState == TransitionState::Failed)
        return QStringLiteral(":/surface/resources/surface/channel/fail_delete.png");
    return QString();
}

void TransitionNodeItem::slotSynProgress(int value)
{
    m_pProgress->setValue(value);
}

void TransitionNodeItem::slotFrameChanged()
{
    update();
}

QRectF TransitionNodeItem::boundingRect() const
{
    // Has to enclose all that is drawn: the card picture spans x 4 to 192 and y 4 to 115, and the
    // caption ends at 119 + 17 = 136, exactly the lower edge.
    return QRectF(0, 0, 196, 136);
}

QPainterPath TransitionNodeItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void TransitionNodeItem::paintStateText(QPainter *painter, const QRectF &above, const QString &text) const
{
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setPen(kNodeItemText);
    // The text box starts where the picture above ends, so a picture with its bottom at 59 gets
    // its text between 59 and 79.
    painter->drawText(QRectF(kNodeItemCard.left(), above.bottom(), kNodeItemCard.width(), 20), Qt::AlignCenter, text);
}

void TransitionNodeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The white card painted next covers the middle of this picture, leaving a rim of 5 px on the
    // left, 4 above, 7 on the right and 8 below. The empty source rectangle means the whole
    // picture.
    painter->drawPixmap(kNodeItemCard.adjusted(-5, -4, 7, 8),
                        QPixmap(QStringLiteral(":/surface/resources/surface/channel/card_normal.png")), QRectF());
    QPainterPath card;
    card.addRoundedRect(kNodeItemCard, 8, 8);
    painter->fillPath(card, QColor(0xFFFFFF));

    if (isInTransfer()) {
        // 68 px on either side of the 40 px frame centre it in the 176 px card.
        const QRectF frameRect(kNodeItemCard.left() + 68, kNodeItemCard.top() + 11, 40, 40);
        if (m_pMovie && m_pMovie->state() == QMovie::Running)
            painter->drawPixmap(frameRect, m_pMovie->currentPixmap(), QRectF());
        paintStateText(painter, frameRect, tr("Loading..."));
    } else if (m_iState == TransitionState::Failed) {
        const QRectF iconRect(kNodeItemCard.left() + 68, kNodeItemCard.top() + 19, 40, 40);
        painter->drawPixmap(iconRect, halvedPicture(QStringLiteral(":/surface/resources/surface/channel/fail.png")),
                            QRectF());
        paintStateText(painter, iconRect, failureText());
    }

    if (!m_deleteRect.isEmpty())
        painter->drawPixmap(m_deleteRect, halvedPicture(deleteButtonPicture()), QRectF());
}

void TransitionNodeItem::setFailureText(const QString &text)
{
    m_strFailureText = text;
    update();
}

QString TransitionNodeItem::failureText() const
{
    // Setting an empty text brings back the general message.
    return m_strFailureText.isEmpty() ? tr("Upload failed") : m_strFailureText;
}

void TransitionNodeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        // Accepting the press makes this item the mouse grabber, without which the release would
        // not come here.
        event->accept();
        return;
    }
    QGraphicsObject::mousePressEvent(event);
}

void TransitionNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const bool click = (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    // Both tests must hold: a release at (160, 20) lies on the button, but counts only if the
    // pointer moved less than the drag distance since the press.
    if (!click || !m_deleteRect.contains(event->pos())) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    // The abort goes out before the removal, so receivers hear of it while the node is still in
    // place. A Failed node sends the removal alone.
    if (m_iState == TransitionState::Uploading || m_iState == TransitionState::Registering)
        emit signalNodeAbort();
    emit signalRemoveTransitionNode();
    event->accept();
}
