/*
 * Slides a highlight picture across a text label by animating its position. The constructor starts
 * the first sweep; the end of a sweep arms a 1 s timer that calls afterSweep, where m_sweepCount
 * decides between another sweep and the end. Counted from the start, the second sweep runs from 3
 * s to 5 s, afterSweep ends the chain at 6 s and effectEnd comes at 8 s.
 */
#include "ExtendedScreenEffectTip.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

ExtendedScreenEffectTip::ExtendedScreenEffectTip(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_textLabel(new QLabel(text, this))
    , m_sweepLabel(new QLabel(this))
{
    m_sweepLabel->setObjectName(QStringLiteral("sweepLabel"));
    QFont font;
    font.setPixelSize(16);
    // Measured at the 16 px the style sheet below also sets; a text 100 px wide gives a tip of 148
    // px.
    const int w = QFontMetrics(font).horizontalAdvance(text) + 48;
    setFixedSize(w, 48);
    m_textLabel->setFixedSize(w, 48);
    m_textLabel->move(0, 0);
    m_textLabel->setStyleSheet(QStringLiteral(
        "QLabel {   background-color: rgba(0, 0, 0, 0.3);   color: #ffffff;   font-size: 16px;   border-radius: 10px;}"));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->show();
    m_sweepLabel->setFixedSize(46, 48);
    m_sweepLabel->setScaledContents(true);
    m_sweepLabel->setPixmap(QPixmap(QStringLiteral(":/images/ToolBar/exten_effect.png")));
    m_sweepLabel->move(-46, 0);
    m_sweepLabel->show();
    m_sweepAnimation.setTargetObject(m_sweepLabel);
    m_sweepAnimation.setPropertyName("pos");
    m_sweepAnimation.setStartValue(QPoint(-46, 0));
    m_sweepAnimation.setEndValue(QPoint(w + 46, 0));
    m_sweepAnimation.setDirection(QAbstractAnimation::Forward);
    m_sweepAnimation.setDuration(2000);
    m_sweepAnimation.setLoopCount(1);
    connect(&m_sweepAnimation, &QPropertyAnimation::finished, this,
            [this] { QTimer::singleShot(1000, this, [this] { afterSweep(); }); });
    m_sweepAnimation.start();
}

void ExtendedScreenEffectTip::startEffect()
{
    m_sweepCount = 1;
    m_sweepAnimation.start();
}

void ExtendedScreenEffectTip::afterSweep()
{
    // The count is the number of the sweep that has just ended, so 2 means both are done.
    if (m_sweepCount == 2) {
        QTimer::singleShot(2000, this, [this] {
            emit effectEnd();
            hide();
        });
        return;
    }
    ++m_sweepCount;
    m_sweepAnimation.start();
}
