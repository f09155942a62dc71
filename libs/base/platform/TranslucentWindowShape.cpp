#include "TranslucentWindowShape.h"

#include <QBitmap>
#include <QEvent>
#include <QGraphicsEffect>
#include <QImage>
#include <QWidget>
#include <QX11Info>

#include <algorithm>
#include <utility>

namespace {

// Whole pixels only: a partly clear one shows darker than it is, so a card's
// soft edge would be a dark line.
QRegion wholePixels(QImage picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::transform(line, line + picture.width(), line,
                       [](QRgb pixel) { return qAlpha(pixel) == 255 ? pixel : QRgb(0); });
    }
    return QRegion(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
}

} // namespace

void TranslucentWindowShape::install(QObject *application)
{
    if (application)
        application->installEventFilter(new TranslucentWindowShape(application));
}

TranslucentWindowShape::TranslucentWindowShape(QObject *application) : QObject(application), m_soon(this)
{
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &TranslucentWindowShape::shapePending);
}

bool TranslucentWindowShape::compositing()
{
    return !QX11Info::isPlatformX11() || QX11Info::isCompositingManagerRunning();
}

bool TranslucentWindowShape::wantsShape(const QWidget *window)
{
    if (!window->isWindow() || !window->testAttribute(Qt::WA_TranslucentBackground))
        return false;
    const Qt::WindowType kind = window->windowType();
    return kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::Tool || kind == Qt::Dialog || kind == Qt::Sheet;
}

bool TranslucentWindowShape::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (wantsShape(window) && window->isVisible())
        shapeSoon(window);
    return false;
}

// Once the window has laid itself out and its pending events have run.
void TranslucentWindowShape::shapeSoon(QWidget *window)
{
    if (!m_pending.contains(window))
        m_pending.append(window);
    m_soon.start();
}

void TranslucentWindowShape::shapePending()
{
    const QVector<QPointer<QWidget>> windows = std::exchange(m_pending, {});
    if (compositing())
        return;
    for (const QPointer<QWidget> &window : windows) {
        if (window && window->isVisible())
            shape(window);
    }
}

void TranslucentWindowShape::shape(QWidget *window)
{
    if (!window->mask().isEmpty() && !m_shaped.contains(window))
        return;
    // A window's own effect (a drop shadow around its card) cannot show here,
    // darkens the card's edge and leaves render() nothing at all: the window
    // is painted without it, so what shows is the card alone.
    if (QGraphicsEffect *effect = window->graphicsEffect())
        effect->setEnabled(false);
    // With the mask ignored: a window that grew takes its new parts too.
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    window->render(&picture, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    const QRegion painted = wholePixels(std::move(picture));
    if (painted.isEmpty())
        return;
    if (!m_shaped.contains(window)) {
        m_shaped.insert(window);
        connect(window, &QObject::destroyed, this, [this, window] { m_shaped.remove(window); });
    }
    window->setMask(painted);
}
