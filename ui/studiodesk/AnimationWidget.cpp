/*
 * Slides between two pages of a stack by painting pictures of them while the real page is hidden.
 * startAnimation lets a QPropertyAnimation drive a dynamic width property; each value change
 * repaints, and paintEvent draws the frame that slideFrame composes from that width. When the
 * animation ends, or another target interrupts it, finishAnimation switches the real index and
 * returns to ordinary painting. m_bAnimating chooses between the two ways of painting.
 */
#include "AnimationWidget.h"

#include <QDebug>
#include <QEasingCurve>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace {

const char kTargetWidth[] = "targetWidth";

// Rendering off screen works for a hidden page too. The transparent fill is needed because a new
// QPixmap has undefined content where the page paints nothing.
QPixmap renderPage(QWidget *page)
{
    QPixmap picture(page->size());
    picture.fill(Qt::transparent);
    page->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

} // namespace

AnimationWidget::AnimationWidget(QWidget *parent)
    : QStackedWidget(parent)
    , m_pSlideAnimation(new QPropertyAnimation(this, kTargetWidth, this))
{
    setProperty(kTargetWidth, 0);
    m_pSlideAnimation->setDuration(500);
    m_pSlideAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_pSlideAnimation, &QPropertyAnimation::valueChanged, this, &AnimationWidget::slotAnimating);
    connect(m_pSlideAnimation, &QPropertyAnimation::finished, this, &AnimationWidget::slotAnimationOver);
}

int AnimationWidget::addPage(QWidget *page)
{
    return addWidget(page);
}

void AnimationWidget::setCurrentPage(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void AnimationWidget::startAnimation(int index)
{
    if (index < 0 || index >= count()) {
        qInfo().noquote() << QStringLiteral("index error: target(%1)").arg(index);
        return;
    }
    if (m_bAnimating) {
        if (index == m_iTargetIndex)
            return;
        // stop() before the end does not emit finished, so the old slide is completed by hand;
        // otherwise its target would never become current.
        m_pSlideAnimation->stop();
        finishAnimation();
    }
    m_bAnimating = true;
    m_iTargetIndex = index;
    // The live page would cover the frames that the stack paints underneath it.
    if (QWidget *shown = currentWidget())
        shown->hide();
    m_iSlideDirection = index != 0 ? 1 : 0;
    m_pSlideAnimation->setStartValue(0);
    m_pSlideAnimation->setEndValue(width());
    m_pSlideAnimation->start();
}

bool AnimationWidget::isAnimating() const
{
    return m_pSlideAnimation->state() == QAbstractAnimation::Running;
}

void AnimationWidget::finishAnimation()
{
    m_bAnimating = false;
    setCurrentIndex(m_iTargetIndex);
    // setCurrentIndex does nothing if the target was already current, and startAnimation hid that
    // page, so it is shown explicitly.
    if (QWidget *target = widget(m_iTargetIndex))
        target->show();
    repaint();
}

void AnimationWidget::slotAnimating()
{
    repaint();
}

void AnimationWidget::slotAnimationOver()
{
    finishAnimation();
}

QImage AnimationWidget::slideFrame() const
{
    QImage frame(size(), QImage::Format_RGBA8888);
    frame.fill(Qt::transparent);
    QWidget *current = currentWidget();
    QWidget *target = widget(m_iTargetIndex);
    if (!current || !target)
        return frame;
    const int w = property(kTargetWidth).toInt();
    const int W = width();
    const int H = height();
    const QPixmap currentPicture = renderPage(current);
    const QPixmap targetPicture = renderPage(target);
    QPainter painter(&frame);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // With W = 800 and w = 200, columns 200 to 799 of the current page land at x = 0 and columns 0
    // to 199 of the target at x = 600.
    if (m_iSlideDirection == 1) {
        painter.drawPixmap(QPoint(0, 0), currentPicture, QRect(w, 0, W - w, H));
        painter.drawPixmap(QPoint(W - w, 0), targetPicture, QRect(0, 0, w, H));
    } else {
        painter.drawPixmap(QPoint(0, 0), targetPicture, QRect(W - w, 0, w, H));
        painter.drawPixmap(QPoint(w, 0), currentPicture, QRect(0, 0, W - w, H));
    }
    return frame;
}

void AnimationWidget::paintEvent(QPaintEvent *event)
{
    if (!m_bAnimating) {
        QStackedWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), slideFrame());
}

void AnimationWidget::resizeEvent(QResizeEvent *event)
{
    // Hidden pages are resized too, since slideFrame cuts its strips as if both pages were as
    // large as the stack.
    for (int i = 0; i < count(); ++i) {
        QWidget *page = widget(i);
        if (page->size() != size())
            page->resize(size());
    }
    QStackedWidget::resizeEvent(event);
}
