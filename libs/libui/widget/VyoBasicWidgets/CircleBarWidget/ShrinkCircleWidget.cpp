/*
 * Draws the folded menu in one of three shapes and reports a release on it through showToolbar.
 * m_docked, m_detailShown and m_chatCount choose the shape and its icon; setBorder and
 * setDetailShow cut the mask again and repaint, so the clickable outline follows the drawing. All
 * geometry comes from m_radius and m_scale, which updateSize stores before it resizes and masks.
 */
#include "ShrinkCircleWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ShrinkCircleWidget::ShrinkCircleWidget(double radius, double scale, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_scale(scale)
    , m_animation(this, "pos")
{
    connect(&m_animation, &QPropertyAnimation::finished, this, &ShrinkCircleWidget::animationFinish);
    updateSize(radius, scale);
    hide();
}

void ShrinkCircleWidget::updateSize(double radius, double scale)
{
    m_radius = radius;
    m_scale = scale;
    // The mask reads width(), so the resize comes first. Radius 30 and scale 1 give 114 by 64: the
    // 60 pixel button, 50 for the capsule's end and 2 pixels of margin on each side.
    resize(int(2 * radius + 50 * scale + 4), int(2 * radius + 4));
    updateMask();
}

QRect ShrinkCircleWidget::buttonSquare() const
{
    return QRect(2, 2, int(2 * m_radius), int(2 * m_radius));
}

void ShrinkCircleWidget::updateMask()
{
    if (m_docked) {
        setMask(QRegion(0, 0, int(36 * m_scale + 2), int(42 * m_scale + 2)));
        return;
    }
    const int d = int(2 * (m_radius + 2));
    QRegion shape(QRect(0, 0, d, d), QRegion::Ellipse);
    if (m_detailShown) {
        // With radius 30 and scale 1, d is 64 and the right circle starts at 114 - 64 = 50; the
        // band runs from 32 to 82, the two centres.
        shape += QRegion(QRect(width() - d, 0, d, d), QRegion::Ellipse);
        // The band between the two ends' centres, so both ends stay round.
        shape += QRegion(int(m_radius + 2), 0, width() - d, d);
    }
    setMask(shape);
}

void ShrinkCircleWidget::setDetailShow(bool show)
{
    m_detailShown = show;
    updateMask();
    update();
}

void ShrinkCircleWidget::setBorder(bool docked, int side)
{
    m_docked = docked;
    m_side = side;
    // Set on undocking too. The next press clears it, so only a release without a new press before
    // it is dropped.
    m_ignoreNextRelease = true;
    updateMask();
    update();
    if (!docked)
        return;
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    // Any side but DockLeft means right. A parent 1920 wide at scale 1 gives x 1884, which keeps
    // 36 of the 38 masked columns inside.
    move(side == DockLeft ? 0 : int(parentWidth - 36 * m_scale), y());
}

void ShrinkCircleWidget::moveCentreTo(const QPoint &p)
{
    // For radius 30 the offset is 31, the centre of buttonSquare(), so p lands under the round
    // button's middle and not the capsule's.
    move(p - QPoint(int(m_radius + 1), int(m_radius + 1)));
}

void ShrinkCircleWidget::setChatCount(int count)
{
    m_chatCount = count;
    // A count of zero leaves the capsule as it is and does not fold it back.
    if (count != 0)
        setDetailShow(true);
    update();
}

int ShrinkCircleWidget::shrinkWidth() const
{
    if (m_docked)
        return int(m_scale * 40);
    return m_detailShown ? int(m_scale * 108) : int(m_scale * 60);
}

QRect ShrinkCircleWidget::chatIconRect() const
{
    const int side = int(18 * m_scale);
    // Centred 19 scaled pixels right of the button and level with its middle: radius 30 and scale
    // 1 give x 72, y 23 and side 18.
    if (!m_docked)
        return QRect(int(2 + 2 * m_radius + 19 * m_scale - 9 * m_scale), int(2 + m_radius - 9 * m_scale), side, side);
    const int left = m_side == DockLeft ? int(8 * m_scale + 1) : int(12 * m_scale + 1);
    return QRect(left, int(12 * m_scale + 1), side, side);
}

void ShrinkCircleWidget::mousePressEvent(QMouseEvent *event)
{
    m_ignoreNextRelease = false;
    QWidget::mousePressEvent(event);
}

void ShrinkCircleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_moved && !m_ignoreNextRelease) {
        // With 3 chats waiting, a release on the round button still reports false; one on the
        // capsule's end or on the docked tab reports true.
        const bool onButton = !m_docked && buttonSquare().contains(event->pos());
        emit showToolbar(!onButton && m_chatCount != 0);
    }
    m_ignoreNextRelease = false;
    QWidget::mouseReleaseEvent(event);
}

void ShrinkCircleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto render = [&painter](const QString &image, const QRect &target) {
        QSvgRenderer(image).render(&painter, QRectF(target));
    };
    const QString chat = QStringLiteral(":/images/CircleBar/chat_normal.svg");
    const QRect icon = chatIconRect();
    if (m_docked) {
        const bool left = m_side == DockLeft;
        render(left ? QStringLiteral(":/images/CircleBar/shrinkCircle/min_border.svg")
                    : QStringLiteral(":/images/CircleBar/shrinkCircle/min_border_right.svg"),
               QRect(1, 1, int(40 * m_scale), int(40 * m_scale)));
        const QString arrow = left ? QStringLiteral(":/images/CircleBar/shrinkCircle/extend.svg")
                                   : QStringLiteral(":/images/CircleBar/shrinkCircle/extend_right.svg");
        if (!m_detailShown || (m_chatCount == 0 && m_detailImages.isEmpty()))
            render(arrow, icon);
        else if (m_chatCount != 0)
            render(chat, icon);
        else
            for (const QString &image : qAsConst(m_detailImages))
                render(image, icon);
        return;
    }
    if (m_detailShown) {
        render(QStringLiteral(":/images/CircleBar/shrinkCircle/min_detail.svg"),
               QRect(2, 2, int(2 * m_radius + 50 * m_scale), int(2 * m_radius)));
        if (m_chatCount != 0)
            render(chat, icon);
        else
            for (const QString &image : qAsConst(m_detailImages))
                render(image, icon);
    }
    // Painted last so that the round button covers the left end of the capsule.
    render(QStringLiteral(":/images/CircleBar/shrinkCircle/min_normal.svg"), buttonSquare());
}
