/*
 * Makes the styled pieces that the live windows put into their layouts, so that colours, sizes and
 * object names are set in one place. Each factory returns a new widget owned by the parent it is
 * given and connects no signals; the click handling is the caller's part. The two style strings
 * are meant to be passed on to textButton, which sets size and cursor around them.
 */
#include "LiveWidgetLook.h"

#include "vyocommonlib/totalcommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QString LiveWidgetLook::lightButtonStyle()
{
    return QStringLiteral(
        "QPushButton{background:#FFFFFF; border:1px solid #D9D9D9; border-radius:4px; color:#222222; font-size:14px;}"
        "QPushButton:hover{background:#F4F4F4;} QPushButton:pressed{background:#E8E8E8;}"
        "QPushButton:disabled{background:#F4F4F4; border:none; color:#999999;}");
}

// The disabled look is the same as in lightButtonStyle, so the two kinds of button cannot be told
// apart while disabled; a change to one belongs in the other too.
QString LiveWidgetLook::blueButtonStyle()
{
    return QStringLiteral(
        "QPushButton{background:#4B66EB; border:none; border-radius:4px; color:#FFFFFF; font-size:14px;}"
        "QPushButton:hover{background:#7685FF;} QPushButton:pressed{background:#3E4FD3;}"
        "QPushButton:disabled{background:#F4F4F4; border:none; color:#999999;}");
}

// The row is handed back through layout, which must not be null, and is owned by the returned
// widget. Its margins leave 48 - 14 - 14 = 20 pixels of height, just enough for the 20 pixel back
// button.
QWidget *LiveWidgetLook::titleBar(QWidget *parent, QHBoxLayout **layout)
{
    auto *title = new QWidget(parent);
    title->setFixedHeight(48);
    *layout = new QHBoxLayout(title);
    (*layout)->setContentsMargins(20, 14, 20, 14);
    (*layout)->setSpacing(6);
    return title;
}

// Alignment is left to the caller: the guide sets its title to the left, the platform choice
// centres it.
QLabel *LiveWidgetLook::titleLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("QLabel{ background:transparent; color:#111111; font-size:16px; font-weight:Medium;}"));
    return label;
}

QPushButton *LiveWidgetLook::backButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("backBtn"));
    button->setFixedSize(20, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent; image:url(:/res/resources/newui/live/forward.svg);}"));
    return button;
}

// The picture is an SVG set through "image", which scales it to the button, so one file serves the
// sides 16, 18 and 20 that the dialogs ask for.
QPushButton *LiveWidgetLook::closeButton(int side, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("closeBtn"));
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent; image:url(:/res/resources/newui/mainui/close18.svg);}"
        "QPushButton:hover{image:url(:/res/resources/newui/mainui/close18_hover.svg);}"));
    return button;
}

// The width is measured once from text and then fixed, so a later setText with a longer caption
// would be cut off; make a new button or set the width again.
QPushButton *LiveWidgetLook::textButton(const QString &text, const QString &styleSheet, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    QFont font;
    button->setFixedSize(totalcommon::getFontWidth(14, text, font, 50) + 32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(styleSheet);
    return button;
}

// The button's own text stays empty; icon and text are two labels laid out inside it, which allows
// a free gap and icon size. To change the caption later, look up the child "linkText" and adapt
// its fixed width and the button's.
QPushButton *LiveWidgetLook::linkButton(const QString &iconStyle, int iconSide, const QString &text, int pixelSize,
                                        int gap, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    auto *iconLabel = new QLabel(button);
    iconLabel->setObjectName(QStringLiteral("linkIcon"));
    // Without this attribute the label, lying on top of the button, would be the widget under the
    // pointer; the mouse events have to reach the button for hover and clicks to work.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    iconLabel->setFixedSize(iconSide, iconSide);
    iconLabel->setStyleSheet(iconStyle);
    auto *textLabel = new QLabel(text, button);
    textLabel->setObjectName(QStringLiteral("linkText"));
    textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font;
    // The font object passed to the measurement is the one set on the label, so the fixed width
    // fits what is drawn. With a 16 pixel icon, a gap of 4 and a text of 60 the button becomes 80
    // wide.
    const int width = totalcommon::getFontWidth(pixelSize, text, font, 50);
    textLabel->setFont(font);
    textLabel->setFixedWidth(width);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    // The layout's content does not widen a push button by itself.
    button->setFixedWidth(iconSide + gap + width);
    return button;
}
