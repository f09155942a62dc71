/*
 * Shows one of four live states on a small square button by combining a style property, an icon
 * label and the enabled flag. setLiveState makes the choice, and setBtnType hands the property to
 * the style sheet. The icon is either a style sheet border image or an animation, so each state
 * that shows one removes the other.
 */
#include "LiveEnterBtn.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QStyle>
#include <QVariant>

LiveEnterBtn::LiveEnterBtn(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(50, 50);
    auto *layout = new QHBoxLayout(this);
    // The right margin moves the icon left of centre: 50 - 6 - 15 leaves 29 pixels for the two
    // stretches.
    layout->setContentsMargins(0, 0, 6, 0);
    layout->setSpacing(0);
    layout->addStretch();
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("liveIconLabel"));
    m_pIconLabel->setFixedSize(15, 15);
    m_pIconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_pIconLabel);
    layout->addStretch();
    m_pConnecting = new QMovie(QStringLiteral(":/surface/resources/surface/live/connecting.gif"), QByteArray(), this);
    m_pConnecting->setScaledSize(m_pIconLabel->size());
    setBtnType(1);
    setLiveState(0);
}

void LiveEnterBtn::setLiveState(int state)
{
    // State 3 disables the button and only state 0 enables it again; states 1 and 2 leave that
    // flag alone.
    switch (state) {
    case 0:
        setBtnType(1);
        setEnabled(true);
        m_pConnecting->stop();
        m_pIconLabel->setMovie(nullptr);
        m_pIconLabel->setPixmap(QPixmap());
        m_pIconLabel->setStyleSheet(
            QStringLiteral("QLabel\n{\n  border-image: url(:/surface/resources/surface/live/labelicon.png); \n}"));
        m_pIconLabel->show();
        break;
    case 1:
        // Without this the still border image would remain behind the animation.
        m_pIconLabel->setStyleSheet(QStringLiteral("QLabel\n{\n  border-image: none; \n}"));
        m_pIconLabel->setMovie(m_pConnecting);
        m_pConnecting->start();
        m_pIconLabel->show();
        break;
    case 2:
        setBtnType(2);
        m_pConnecting->stop();
        m_pIconLabel->hide();
        break;
    case 3:
        m_pConnecting->stop();
        m_pIconLabel->hide();
        setBtnType(1);
        setEnabled(false);
        break;
    default:
        break;
    }
}

void LiveEnterBtn::setBtnType(int type)
{
    setProperty("btntype", QString::number(type));
    // Polishing again makes the style sheet match the new property value.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void LiveEnterBtn::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QPushButton::paintEvent(event);
}
