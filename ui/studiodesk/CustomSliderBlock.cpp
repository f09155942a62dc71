/*
 * Lays out a fixed-size slider handle as a time label above a picture, and turns a position in
 * milliseconds into the label's text. Both labels are built in the constructor, so the setter and
 * the getter share a label that exists from then on.
 */
#include "CustomSliderBlock.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QLabel>
#include <QVBoxLayout>

CustomSliderBlock::CustomSliderBlock(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(38, 60);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTimeLabel = new QLabel(QStringLiteral("00:00"), this);
    m_pTimeLabel->setFixedHeight(21);
    m_pTimeLabel->setObjectName(QStringLiteral("recordpreview_graylabel"));
    // The stretch factors repeat the two fixed heights, 21 + 39, which fill the 60 px widget
    // exactly.
    layout->addWidget(m_pTimeLabel, 21, Qt::AlignHCenter);
    m_pBlockLabel = new QLabel(this);
    m_pBlockLabel->setFixedSize(10, 39);
    m_pBlockLabel->setStyleSheet(
        QStringLiteral("QLabel\n{\n  border-image: url(:/surface/resources/surface/recordpreview/sliderblock.png);\n}"));
    layout->addWidget(m_pBlockLabel, 39, Qt::AlignHCenter);
}

void CustomSliderBlock::setTime(int milliseconds)
{
    if (milliseconds < 0 || !m_pTimeLabel)
        return;
    // Part seconds are dropped and minutes do not roll into hours: 125999 ms gives 2 and 125 % 60
    // = 5, shown as "02:05".
    const int minutes = milliseconds / 60000;
    const int seconds = (milliseconds / 1000) % 60;
    m_pTimeLabel->setText(QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10,
                                                                                           QLatin1Char('0')));
}

QString CustomSliderBlock::timeText() const
{
    return m_pTimeLabel->text();
}

void CustomSliderBlock::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
