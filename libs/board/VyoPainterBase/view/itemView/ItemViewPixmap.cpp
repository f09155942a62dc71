/*
 * Draws a picture item and lays a matting overlay over it, driven by a small state machine.
 * startMatting starts the ticks, setDisplayState switches to the finishing or failed state, and
 * paint turns the tick count into a percentage. The finishing state is ended from within paint,
 * the failed one by a single-shot timer. The state also decides the bounding rectangle, which
 * grows in the failed state to hold the message box, so a change into or out of that state must be
 * announced to the scene first.
 */
#include "ItemViewPixmap.h"

#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QSvgRenderer>
#include <QTextOption>
#include <QTimer>
#include <QTimerEvent>
#include <QTransform>

namespace VyoPainterBase {

namespace {

const int kNarrowOverlay = 160;
const int kFullProgress = 100;
const int kRisenProgress = 90;

// The failure box's font, text and size, shared by every picture view.
struct MattingFailStyle
{
    MattingFailStyle()
        : font(QStringLiteral("Microsoft YaHei UI"), 12)
        , text(qtTrId("ID_imagemattingfail_MattingFail"))
    {
        const QFontMetrics metrics(font);
        textWidth = metrics.horizontalAdvance(text);
        lineHeight = metrics.height();
        // The extra width is 39 before the text, for margin, icon and gap, plus 15 after it; the
        // extra height is 9 above and 9 below. paintMattingFailure places its parts by the same
        // numbers, so change them together.
        box = QSize(textWidth + 54, lineHeight + 18);
    }
    QFont font;
    QString text;
    int textWidth = 0;
    int lineHeight = 0;
    QSize box;
};

const MattingFailStyle &failStyle()
{
    // Built on the first call, which therefore needs a running GUI application for the font
    // metrics. The text keeps the translation loaded at that moment.
    static const MattingFailStyle style;
    return style;
}

} // namespace

ItemViewPixmap::ItemViewPixmap(BaseItemData *itemData)
    : ItemViewBase(itemData)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

QSize ItemViewPixmap::failureBoxSize()
{
    return failStyle().box;
}

// A missing item, an item of another type and a missing helper all end in a null pixmap, which
// paint skips.
QPixmap ItemViewPixmap::getPicture() const
{
    const auto *picture = qobject_cast<ItemDataPixmap *>(getItemData().data());
    const VyoPixmapHelper *helper = picture ? picture->getPixmapHelper() : nullptr;
    return helper ? helper->getPixmap() : QPixmap();
}

// A timer id of 0 means that no timer runs, so calling this repeatedly is harmless.
void ItemViewPixmap::stopTimer()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void ItemViewPixmap::startMatting()
{
    m_state = MattingRunning;
    setCacheMode(QGraphicsItem::NoCache);
    // A restart during a running overlay must first end the old timer, or its id would be lost and
    // it would keep firing.
    stopTimer();
    m_timerId = startTimer(kTickMs, Qt::CoarseTimer);
    m_ticks = 0;
}

// Ends the running phase. The progress is lifted to at least 90, so a reported 40 still continues
// from where the rise stops, and the tick count restarts at 1 for the finishing phase.
void ItemViewPixmap::setDisplayState(bool succeeded, int progress)
{
    // boundingRect depends on the state, so the scene has to be told before the state changes;
    // otherwise its index would keep the old rectangle.
    prepareGeometryChange();
    m_progress = qMax(progress, kRisenProgress);
    m_ticks = 1;
    stopTimer();
    if (succeeded) {
        m_state = MattingFinishing;
        m_timerId = startTimer(kTickMs, Qt::CoarseTimer);
    } else {
        m_state = MattingFailed;
        // The box stands still, so it needs no ticks. Passing this as context drops the callback
        // if the view is destroyed first. The rectangle shrinks back here, hence the second
        // geometry announcement.
        QTimer::singleShot(kFailureShownMs, this, [this] {
            prepareGeometryChange();
            stopTimer();
            m_state = MattingDone;
            update();
        });
    }
    update();
}

void ItemViewPixmap::timerEvent(QTimerEvent *event)
{
    // The update only schedules a repaint, so the paint that follows already sees the raised tick
    // count.
    update();
    if (event->timerId() == m_timerId)
        ++m_ticks;
}

// In the failed state the rectangle is widened so that the upright message box fits even over a
// small picture. The widening is done in turned coordinates, where the box lies parallel to the
// axes.
QRectF ItemViewPixmap::boundingRect() const
{
    if (m_state != MattingFailed)
        return m_pictureRect;
    const QPointF centre = m_pictureRect.center();
    const double rotation = getItemRotation();
    const QTransform turn =
        QTransform().translate(centre.x(), centre.y()).rotate(rotation).translate(-centre.x(), -centre.y());
    QPolygonF corners;
    corners << m_pictureRect.topLeft() << m_pictureRect.bottomRight();
    QPolygonF points = turn.map(corners);
    const QSize box = failureBoxSize();
    const QRectF turned = points.boundingRect();
    // Half the shortfall goes to each side: a turned width of 100 against a box 200 wide gives 50
    // left and 50 right. A picture that is already wide enough gives 0.
    const int growX = turned.width() < box.width() ? int((box.width() - turned.width()) / 2) : 0;
    const int growY = turned.height() < box.height() ? int((box.height() - turned.height()) / 2) : 0;
    for (QPointF &point : points) {
        point.rx() += point.x() < centre.x() ? -growX : growX;
        point.ry() += point.y() < centre.y() ? -growY : growY;
    }
    // Qt expects the rectangle in the item's own coordinates, so the grown points are turned back.
    return turn.inverted().map(points).boundingRect();
}

// Leaves the painter transformed, so callers wrap it in save and restore.
void ItemViewPixmap::beginUpright(QPainter *painter) const
{
    const QPointF centre = boundingRect().center();
    painter->translate(centre);
    painter->rotate(-getItemRotation());
    painter->translate(-centre);
}

void ItemViewPixmap::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap picture = getPicture();
    if (!picture.isNull())
        painter->drawPixmap(m_pictureRect, picture, QRectF(0, 0, picture.width(), picture.height()));
    const int elapsed = m_ticks * kTickMs;
    switch (m_state) {
    case MattingFailed:
        paintMattingFailure(painter);
        return;
    case MattingRunning:
        // After 18 ticks, 2880 ms have passed and 2880 * 90 / 3000 gives 86; tick 19 passes 3000
        // ms and holds at 90 until a result arrives.
        m_progress = elapsed > kRisingMs ? kRisenProgress : elapsed * kRisenProgress / kRisingMs;
        paintMattingProgress(painter);
        return;
    case MattingFinishing:
        // With 160 ms ticks the fourth tick, at 640 ms, is the first past the limit. That paint
        // shows the bare picture and stops the timer.
        if (elapsed > kFinishingMs) {
            stopTimer();
            m_state = MattingDone;
            return;
        }
        if (m_progress <= 0)
            m_progress = kRisenProgress;
        // Closes part of the gap left by the previous paint. From 90, one paint per tick gives 93,
        // 97 and 99, as the fraction grows from 0.32 to 0.64 to 0.96.
        m_progress = int(m_progress + (kFullProgress - m_progress) * double(elapsed) / kFinishingMs);
        paintMattingProgress(painter);
        return;
    default:
        return;
    }
}

void ItemViewPixmap::paintMattingProgress(QPainter *painter)
{
    painter->save();
    beginUpright(painter);
    const QRectF bounds = boundingRect();
    const QPointF centre = bounds.center();
    // The scene rectangle encloses the turned picture, so the upright shade covers it entirely: a
    // 200 x 100 picture turned by 90 degrees gets a shade 100 wide and 200 high.
    const QRectF scene = sceneBoundingRect();
    const double width = scene.width();
    const double height = scene.height();
    const int lineHeight = failStyle().lineHeight;
    painter->fillRect(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height), QColor(0, 0, 0, 153));
    painter->setPen(QColor(255, 255, 255, 255));
    const QTextOption centred(Qt::AlignHCenter);
    const QString percent = QStringLiteral("%1%").arg(m_progress);
    // A narrow overlay has no room for the caption and bar, so it shows the percentage alone,
    // centred on the middle.
    if (width < kNarrowOverlay) {
        painter->drawText(QRectF(bounds.x(), centre.y() - lineHeight / 2, bounds.width(), lineHeight), percent,
                          centred);
    } else {
        painter->drawText(QRectF(bounds.x(), centre.y() - lineHeight, bounds.width(), lineHeight),
                          qtTrId("ID_imagemattingprogress_MattingImage") + percent, centred);
        // The bar keeps 32 free on both sides, so at the smallest width of 160 it is 96 long and
        // half progress fills 48.
        const QRectF track(centre.x() - width / 2 + 32, centre.y() + 6, width - 64, 6);
        painter->setPen(QColor(255, 255, 255, 61));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(track, 4, 4);
        const QRectF filled(track.left(), track.top(), track.width() * m_progress / 100.0, track.height());
        QLinearGradient gradient(filled.topLeft(), filled.topRight());
        gradient.setColorAt(0, QColor(0, 196, 158, 255));
        gradient.setColorAt(1, QColor(0, 146, 101, 255));
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRoundedRect(filled, 4, 4);
    }
    painter->restore();
}

void ItemViewPixmap::paintMattingFailure(QPainter *painter)
{
    painter->save();
    beginUpright(painter);
    const MattingFailStyle &style = failStyle();
    const QPointF centre = boundingRect().center();
    const QRectF box(int(centre.x()) - style.box.width() / 2, int(centre.y()) - style.box.height() / 2,
                     style.box.width(), style.box.height());
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 127));
    painter->drawRoundedRect(box, 4, 4);
    QSvgRenderer icon(QStringLiteral(":/images/matting/failIcon.svg"));
    icon.render(painter, QRectF(box.left() + 16, centre.y() - 8, 16, 16));
    painter->setPen(Qt::white);
    // The box was measured with this font, so the text must be drawn with it to fit.
    painter->setFont(style.font);
    painter->drawText(QRectF(box.left() + 39, box.top() + 9, style.textWidth, style.lineHeight), style.text,
                      QTextOption());
    painter->restore();
}

} // namespace VyoPainterBase
