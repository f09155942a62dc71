/*
 * Draws a stepped bar from SVG images and turns pointer positions into step numbers. Presses and
 * moves go from event() to updateState(), which stores the pointer and the nearest step and
 * repaints. While the button is held the handle follows the pointer itself; on release it snaps to
 * the chosen step and the step is reported. Painting and hit testing both divide by the step count
 * less one, so the count must stay above one.
 */
#include "widgets/CustomSliderBarWidget.h"

#include <QDebug>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>


namespace {

const char kSliderImages[] = ":/images/images/slider/";
const QSize kBarSize(117, 12);
const int kDotInset = 8;
const int kDotSide = 12;
const int kHandleSide = 16;
const QColor kPassedTint(QStringLiteral("#ABADBF"));

// Loads the file anew on each call; one that is not valid draws nothing.
void renderSvg(QPainter &painter, const QString &path, const QRectF &target)
{
    QSvgRenderer renderer(path);
    if (renderer.isValid())
        renderer.render(&painter, target);
}

QRectF squareAround(double x, double y, int side)
{
    return QRectF(x - side / 2.0, y - side / 2.0, side, side);
}

} // namespace

CustomSliderBarWidget::CustomSliderBarWidget(QWidget *parent)
    : QWidget(parent)
    , m_strImageFolder(QLatin1String(kSliderImages))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(kBarSize);
}

void CustomSliderBarWidget::setCount(int count)
{
    // A count of 1 would make the step computations divide by zero. The current index is left as
    // it is when the count changes.
    if (count > 1)
        m_iCount = count;
    else
        qInfo() << "error,set current count:" << count;
}

void CustomSliderBarWidget::setCurrenIndex(int index)
{
    m_iCurrentIndex = index;
    repaint();
}

bool CustomSliderBarWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_bPressed = true;
        m_bDragging = true;
        updateState(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        m_bPressed = false;
        m_bDragging = false;
        // The dragging flag is already down, so this paint shows the handle on its step before
        // receivers are told.
        repaint();
        emit selectFinish(m_iCurrentIndex);
        break;
    case QEvent::MouseMove:
        if (m_bPressed) {
            m_bDragging = true;
            updateState(static_cast<QMouseEvent *>(event)->pos());
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The hit intervals span the full width, half a step either side of a step.
void CustomSliderBarWidget::updateState(const QPoint &pos)
{
    m_pointerPos = pos;
    // With 5 steps over 117 px the step is 29, so step 1 covers x from 15 to 44. A shared edge
    // goes to the lower step, because the loop stops at the first match; a position outside all
    // intervals keeps the old index.
    const int step = width() / (m_iCount - 1);
    for (int i = 0; i < m_iCount; ++i) {
        if (step * i - step / 2 <= pos.x() && pos.x() <= step * (i + 1) - step / 2) {
            m_iCurrentIndex = i;
            break;
        }
    }
    repaint();
}

void CustomSliderBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const QRect bar(4, 0, width() - 8, height());
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels so the track stays sharp on scaled screens: at ratio 1.5 the 109 x 12
    // bar becomes 164 x 18.
    QImage track(qRound(bar.width() * ratio), qRound(bar.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    track.fill(Qt::transparent);
    // With 5 steps, (109 - 8) / 4 gives 25, which puts the dots at x = 8, 33, 58, 83 and 108.
    const int step = (bar.width() - kDotInset) / (m_iCount - 1);
    int handleX = step * m_iCurrentIndex + kDotInset;
    // The bounds come to 8 and 108 at the fixed width, so the handle cannot be dragged off the
    // bar's ends.
    if (m_bDragging)
        handleX = qBound(bar.left() + 4, m_pointerPos.x(), bar.right() - 4);
    {
        // Lives in its own block because painting on the image has to end before the image is
        // drawn.
        QPainter trackPainter(&track);
        renderSvg(trackPainter, m_strImageFolder + QStringLiteral("background.svg"), QRectF(track.rect()));
        // Only the bar's own pixels take the tint.
        trackPainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        trackPainter.fillRect(QRect(0, 0, int(handleX * ratio), track.height()), kPassedTint);
    }
    painter.drawImage(bar, track);

    const double centreY = height() / 2;
    for (int i = 0; i < m_iCount; ++i) {
        // The current step and those before it use the active image.
        const QString dot = i > m_iCurrentIndex ? QStringLiteral("item.svg") : QStringLiteral("item_active.svg");
        renderSvg(painter, m_strImageFolder + dot, squareAround(step * i + kDotInset, centreY, kDotSide));
    }
    renderSvg(painter, m_strImageFolder + QStringLiteral("select.svg"), squareAround(handleX, centreY, kHandleSide));
}
