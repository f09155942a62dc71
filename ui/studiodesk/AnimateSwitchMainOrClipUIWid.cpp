/*
 * Draws the slide between two page pictures. setSwitchPixmaps stores them, startSwitchAnimation
 * runs a property from 0 to 100, and each change repaints the widget with the clip picture moved
 * over the main one. At the end the pictures are dropped and the target index is signalled. New
 * pictures are therefore needed before each slide; with either one null only the background is
 * drawn.
 */
#include "AnimateSwitchMainOrClipUIWid.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOption>

namespace {

// The animation writes the property under this name and paintEvent reads it back, so both must use
// the same text.
const char kProgressProperty[] = "UptoBottomValue";
const int kSlideMs = 500;

}

AnimateSwitchMainOrClipUIWid::AnimateSwitchMainOrClipUIWid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnimateSwitchMainOrClipUIWid"));
    setStyleSheet(QStringLiteral("QWidget#%1{ \n background: #E8EAED; \n}").arg(objectName()));
    setProperty(kProgressProperty, 0);

    m_pSlideAnimation = new QPropertyAnimation(this, kProgressProperty, this);
    m_pSlideAnimation->setDuration(kSlideMs);
    m_pSlideAnimation->setEasingCurve(QEasingCurve::Linear);
    m_pSlideAnimation->setStartValue(0);
    m_pSlideAnimation->setEndValue(100);
    // repaint has several overloads; QOverload picks the one without arguments, which draws at
    // once.
    connect(m_pSlideAnimation, &QPropertyAnimation::valueChanged, this, QOverload<>::of(&QWidget::repaint));
    connect(m_pSlideAnimation, &QPropertyAnimation::finished, this,
            &AnimateSwitchMainOrClipUIWid::slot_animationFinished);
}

void AnimateSwitchMainOrClipUIWid::setSwitchPixmaps(const QPixmap &mainPagePixmap, const QPixmap &clipPagePixmap)
{
    m_mainPagePixmap = mainPagePixmap.copy();
    m_clipPagePixmap = clipPagePixmap.copy();
}

void AnimateSwitchMainOrClipUIWid::startSwitchAnimation(int iTargetIndex)
{
    m_iTargetIndex = iTargetIndex;
    m_bAnimating = true;
    // start() leaves a running animation alone, so the slide keeps its end time.
    m_pSlideAnimation->start();
}

// The page the slide went to is shown now: its two window-sized pictures
// would stay until the next slide.
void AnimateSwitchMainOrClipUIWid::slot_animationFinished()
{
    m_bAnimating = false;
    m_mainPagePixmap = QPixmap();
    m_clipPagePixmap = QPixmap();
    // Emitted last, because pictures set by a directly connected slot would otherwise be cleared
    // here.
    emit sig_stopAnimationToTargetPage(m_iTargetIndex);
}

void AnimateSwitchMainOrClipUIWid::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);

    if (m_mainPagePixmap.isNull() || m_clipPagePixmap.isNull())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_mainPagePixmap);
    // Between setSwitchPixmaps and the start of the slide, the main picture shows alone.
    if (!m_bAnimating)
        return;
    m_fProgress = property(kProgressProperty).toInt() / 100.0f;
    painter.drawPixmap((width() - m_clipPagePixmap.width()) / 2, clipPageTop(), m_clipPagePixmap);
}

// Target 0 moves the clip picture from the centre up by one widget height; any other target brings
// it down from there. With widget and picture 800 high and progress 0.25, target 0 gives -200 and
// the others -600.
int AnimateSwitchMainOrClipUIWid::clipPageTop() const
{
    const int H = height();
    const int centred = (H - m_clipPagePixmap.height()) / 2;
    const float travelled = m_iTargetIndex == 0 ? m_fProgress : 1.0f - m_fProgress;
    return centred - static_cast<int>(static_cast<float>(H) * travelled);
}
