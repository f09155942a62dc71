#include "LiveWidgetLook.h"

#include "vyocommonlib/totalcommon.h"

#include <QPushButton>

QString LiveWidgetLook::lightButtonStyle()
{
    return QStringLiteral(
        "QPushButton{background:#FFFFFF; border:1px solid #D9D9D9; border-radius:4px; color:#222222; font-size:14px;}"
        "QPushButton:hover{background:#F4F4F4;} QPushButton:pressed{background:#E8E8E8;}"
        "QPushButton:disabled{background:#F4F4F4; border:none; color:#999999;}");
}

QString LiveWidgetLook::blueButtonStyle()
{
    return QStringLiteral(
        "QPushButton{background:#4B66EB; border:none; border-radius:4px; color:#FFFFFF; font-size:14px;}"
        "QPushButton:hover{background:#7685FF;} QPushButton:pressed{background:#3E4FD3;}"
        "QPushButton:disabled{background:#F4F4F4; border:none; color:#999999;}");
}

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

QPushButton *LiveWidgetLook::textButton(const QString &text, const QString &styleSheet, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    QFont font;
    button->setFixedSize(totalcommon::getFontWidth(14, text, font, 50) + 32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(styleSheet);
    return button;
}
