/*
 * Lays out a fixed-width tip card: a title, two pieces of advice around a picture, and two buttons
 * at the bottom. The constructor builds the content and then the button row, and sizes the card
 * once both are in its layout. The buttons only pass their clicks on as signalClose and
 * signalLearnMore, so hiding the card or opening a page is up to the owner.
 */
#include "StarterContentWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// Makes a wrapping grey label. The text is set as a rich text paragraph because a line height of
// 20 pixels needs paragraph markup; a plain text label has no such setting.
QLabel *adviceLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<p style=\"line-height:20px; color:#8F8F91; font-size:14px; font-weight:400;\">%1</p>")
                       .arg(text.toHtmlEscaped()));
    return label;
}

} // namespace

StarterContentWidget::StarterContentWidget(QWidget *parent)
    : QWidget(parent)
{
    // Less the side margins of 24 this leaves 316, exactly two buttons of 150 and the gap of 16
    // between them.
    setFixedWidth(364);
    setObjectName(QStringLiteral("StarterContentWidget"));
    // Needs the object name set just above. Selecting by that name keeps the rule off the child
    // widgets.
    setStyleSheet(QStringLiteral("QWidget#%1{background:transparent;}").arg(objectName()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 20);
    layout->setSpacing(0);
    m_pContentWidget = buildContent();
    layout->addWidget(m_pContentWidget);
    // Takes up any extra height, so the buttons stay at the bottom if the card is made taller.
    layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));
    m_pButtonWidget = buildButtons();
    layout->addWidget(m_pButtonWidget);
    // The width is fixed, so this settles the height, which depends on how the translated advice
    // wraps.
    adjustSize();
}

QWidget *StarterContentWidget::buildContent()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 25);
    layout->setSpacing(0);
    auto *title = new QLabel(tr("Explore the Channel"), content);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:20px; font-weight:Medium; line-height:28px;}"));
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(adviceLabel(tr("Add any source in any channel. camera, image, videos even desktop"), content));
    layout->addSpacing(30);
    auto *picture = new QLabel(content);
    picture->setFixedSize(310, 154);
    picture->setStyleSheet(QStringLiteral("QLabel{border-image:url(:/surface/resources/surface/usher/display.png);}"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(42);
    layout->addWidget(adviceLabel(tr("Drag the channel up and down to bring it to front or backward"), content));
    return content;
}

QWidget *StarterContentWidget::buildButtons()
{
    auto *buttons = new QWidget(this);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_pGotItBtn = new QPushButton(tr("Got it"), buttons);
    m_pGotItBtn->setObjectName(QStringLiteral("gotItBtn"));
    m_pGotItBtn->setFixedSize(150, 32);
    m_pGotItBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF; border:1px solid #EBECED; border-radius:6px; font-size:12px; color:#1F1F22;}"
        "QPushButton:hover{background:#F5F5F5;} QPushButton:pressed{background:#EBECED;}"));
    m_pLearnMoreBtn = new QPushButton(tr("Learn more"), buttons);
    m_pLearnMoreBtn->setObjectName(QStringLiteral("learnMoreBtn"));
    m_pLearnMoreBtn->setFixedSize(150, 32);
    m_pLearnMoreBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#4257FF; border:none; border-radius:6px; font-size:12px; color:#FFFFFF;}"
        "QPushButton:hover{background:#6778FF;} QPushButton:pressed{background:#3B4EE5;}"));
    layout->addWidget(m_pGotItBtn);
    layout->addWidget(m_pLearnMoreBtn);
    // Signal to signal: the card itself does not change on a click.
    connect(m_pGotItBtn, &QPushButton::clicked, this, &StarterContentWidget::signalClose);
    connect(m_pLearnMoreBtn, &QPushButton::clicked, this, &StarterContentWidget::signalLearnMore);
    return buttons;
}

// A QWidget subclass does not draw its style sheet background by itself; drawing the style
// primitive makes the sheet from the constructor apply.
void StarterContentWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
