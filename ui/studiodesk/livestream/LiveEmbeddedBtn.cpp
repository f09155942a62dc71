/*
 * Lays an icon label and a text label over a push button and switches both between the start, live
 * and connecting looks. setBtnType and setConnecting both go through applyType for the style, and
 * showStartIcon puts the still picture back. The texts have to be set first, because the type
 * setters only copy what is stored. Since setConnecting(false) draws the start icon, setBtnType(2)
 * must come after it to show the stop icon.
 */
#include "LiveEmbeddedBtn.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QStyle>

namespace {

const char kButtonTextStyle[] = "QLabel\n{\n  color: #FFFFFF; \n  font-size:14px ; \n}";
const char kStartIcon[] = ":/surface/resources/surface/live/start.png";
const char kStopIcon[] = ":/surface/resources/surface/live/pause.svg";

} // namespace

LiveEmbeddedBtn::LiveEmbeddedBtn(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(138, 36);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch();
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setFixedSize(16, 16);
    // Mouse events pass through both labels, so a click on the icon or text still reaches the
    // button.
    m_pIconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_pIconLabel);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setFixedHeight(20);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTextLabel->setStyleSheet(QLatin1String(kButtonTextStyle));
    m_pTextLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_pTextLabel);
    layout->addStretch();
    m_pConnecting =
        new QMovie(QStringLiteral(":/surface/resources/surface/live/connecting_blue.gif"), QByteArray(), this);
    m_pConnecting->setScaledSize(m_pIconLabel->size());
    // The stored texts are still empty here, so the label stays blank until setBtnTexts runs.
    setBtnType(1);
    setConnecting(false);
}

void LiveEmbeddedBtn::setBtnTexts(const QString &startText, const QString &stopText, const QString &connectingText)
{
    m_strStartText = startText;
    m_strStopText = stopText;
    m_strConnectingText = connectingText;
    m_pTextLabel->setText(startText);
}

void LiveEmbeddedBtn::setBtnType(int type)
{
    m_bLiving = type == 2;
    if (type != 1 && type != 2)
        return;
    applyType(type);
    if (type == 1) {
        showStartIcon();
        m_pTextLabel->setText(m_strStartText);
        return;
    }
    m_pIconLabel->setPixmap(QPixmap(QLatin1String(kStopIcon)));
    m_pTextLabel->setText(m_strStopText);
}

void LiveEmbeddedBtn::setConnecting(bool connecting)
{
    if (connecting) {
        // Going through applyType instead of setBtnType leaves m_bLiving unchanged while
        // connecting.
        applyType(1);
        m_pTextLabel->setText(m_strConnectingText);
        m_pIconLabel->setMovie(m_pConnecting);
        m_pConnecting->start();
        setEnabled(false);
        return;
    }
    setEnabled(true);
    m_pConnecting->stop();
    showStartIcon();
    m_pTextLabel->setAlignment(Qt::AlignCenter);
    m_pTextLabel->setStyleSheet(QLatin1String(kButtonTextStyle));
}

void LiveEmbeddedBtn::applyType(int type)
{
    setProperty("btntype", QString::number(type));
    // A style sheet rule that selects on a property is matched when the widget is polished;
    // without this pair the old look would stay.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void LiveEmbeddedBtn::showStartIcon()
{
    m_pIconLabel->setMovie(nullptr);
    m_pIconLabel->setPixmap(QPixmap(QLatin1String(kStartIcon))
                                .scaled(m_pIconLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void LiveEmbeddedBtn::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QPushButton::paintEvent(event);
}
