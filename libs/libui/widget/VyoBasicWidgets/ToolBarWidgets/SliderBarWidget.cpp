/*
 * Turns pointer positions into steps and paints the track, dots and knob from SVG pictures.
 * Presses and drags go through hitTest, which updates m_currentIndex and the pointer position that
 * paintEvent uses for the knob. Write-pad navigation keeps a separate mark in m_writePadSelect
 * that becomes the current step only on confirmation. Setting the index from code repaints without
 * emitting selectFinish.
 */
#include "SliderBarWidget.h"

#include "WritePadShortcuts.h"

#include <QDebug>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

bool SliderBarWidget::s_mouseDown = false;

SliderBarWidget::SliderBarWidget(QWidget *parent, bool classroom)
    : QWidget(parent)
    , m_imageFolder(classroom ? QStringLiteral(":/images/ToolBarWidgets/slider/classroom")
                              : QStringLiteral(":/images/ToolBarWidgets/slider/homework"))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(124, 16);

    WritePadShortcuts::install(
        this, [this] { nextWritePadSelect(); }, [this] { sureWritePadSelect(); });
}

void SliderBarWidget::setCount(int count)
{
    // At least two steps are needed, because hitTest and paintEvent divide by m_count - 1.
    if (count <= 1) {
        qDebug() << "error,set current count:" << count;
        return;
    }
    m_count = count;
}

void SliderBarWidget::nextWritePadSelect()
{
    // From -1 the first call marks step 0, and the last step is the end; the current step does not
    // change here.
    if (m_writePadSelect + 1 >= m_count)
        return;
    ++m_writePadSelect;
    update();
}

void SliderBarWidget::backWritePadSelect()
{
    if (m_writePadSelect <= 0)
        return;
    --m_writePadSelect;
    update();
}

void SliderBarWidget::sureWritePadSelect()
{
    if (m_writePadSelect < 0 || m_writePadSelect >= m_count)
        return;
    // Set before the signal, so a slot that asks for the current index gets the new step. The mark
    // stays until resetWritePadSelect.
    m_currentIndex = m_writePadSelect;
    emit selectFinish(m_writePadSelect);
    update();
}

void SliderBarWidget::setCurrenIndex(int index)
{
    // With three steps, an index of 5 becomes 2 and -1 becomes 0.
    m_currentIndex = std::clamp(index, 0, m_count - 1);
    update();
}

void SliderBarWidget::resetWritePadSelect()
{
    m_writePadSelect = -1;
    update();
}

bool SliderBarWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        s_mouseDown = true;
        m_pressed = true;
        hitTest(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        s_mouseDown = false;
        // Clearing this lets the knob snap from the pointer to its step on the repaint.
        m_pressed = false;
        update();
        emit selectFinish(m_currentIndex);
        break;
    case QEvent::MouseMove:
        // Mouse tracking delivers moves with no button down as well, and those must not pick a
        // step.
        if (s_mouseDown) {
            m_pressed = true;
            hitTest(static_cast<QMouseEvent *>(event)->pos());
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void SliderBarWidget::hitTest(const QPoint &pos)
{
    m_mousePos = pos;
    // Each step owns a band centred on its position. At width 124 with three steps, step is 62 and
    // the bands are -31 to 31, 31 to 93 and 93 to 155, so x = 31 picks step 0 and x = 32 picks
    // step 1. An x outside all bands keeps the current step.
    const int step = width() / (m_count - 1);
    const int x = pos.x();
    for (int i = 0; i < m_count; ++i) {
        // The shared boundary goes to the lower step.
        if (step * i - step / 2 <= x && x <= step * (i + 1) - step / 2) {
            m_currentIndex = i;
            break;
        }
    }
    update();
}

void SliderBarWidget::renderSvg(QPainter &painter, const QString &name, const QRectF &target) const
{
    QSvgRenderer renderer(m_imageFolder + name);
    renderer.render(&painter, target);
}

void SliderBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const QRect track(4, 0, width() - 8, height());
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels so the track stays sharp: at a ratio of 1.5, 116 x 16 becomes 174 x
    // 24, and drawImage scales it back.
    QImage trackImage(qRound(track.width() * ratio), qRound(track.height() * ratio),
                      QImage::Format_ARGB32_Premultiplied);
    trackImage.fill(Qt::transparent);
    // With three steps this is (116 - 8) / 2 = 54, which puts the dots at x = 8, 62 and 116.
    const int step = (track.width() - 8) / (m_count - 1);
    int knob = step * m_currentIndex + 8;
    // During a drag the knob follows the pointer and not the step, held between 8 and 115 at this
    // width.
    if (m_pressed)
        knob = std::clamp(m_mousePos.x(), track.left() + 4, track.right() - 4);
    {
        // The inner scope ends this painter before the image is drawn onto the widget.
        QPainter imagePainter(&trackImage);
        imagePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QSvgRenderer(m_imageFolder + QStringLiteral("/background.svg")).render(&imagePainter);
        // Only the opaque part of the track left of the knob turns grey.
        imagePainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        imagePainter.fillRect(QRect(0, 0, int(knob * ratio), trackImage.height()), QColor("#B0B0B0"));
    }
    painter.drawImage(track, trackImage);

    const qreal middle = height() / 2.0;
    const auto centred = [middle](qreal x, qreal side) {
        return QRectF(x - side / 2, middle - side / 2, side, side);
    };
    for (int i = 0; i < m_count; ++i) {
        const QString dot = m_currentIndex < i ? QStringLiteral("/item.svg") : QStringLiteral("/item_active.svg");
        renderSvg(painter, dot, centred(step * i + 8, 12));
    }
    // Drawn after the dots to cover the one beneath it; the write-pad mark comes last so it still
    // shows on the knob's step.
    renderSvg(painter, QStringLiteral("/select.svg"), centred(knob, 16));
    if (m_writePadSelect >= 0)
        renderSvg(painter, QStringLiteral("/item_padSelect.svg"), centred(step * m_writePadSelect + 8, 12));
}
