/*
 * Builds parentless Qt pieces for the font and colour boxes; the caller must put each returned
 * widget into a layout or give it a parent, which then owns it.
 */
#include "FontBoxParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// The current property carries the write-pad mark. A style sheet does not follow a dynamic
// property by itself, so the button must be unpolished and polished after each change.
const QString FontBoxParts::LightColorStyle = QStringLiteral(
    "QToolButton{background:transparent;image: url(%1/color_off_%2.svg) no-repeat center;padding:1px; border:1px "
    "solid #00FFFFFF;}QToolButton:hover{border: 1px solid rgba(58,58, 58, 1);border-radius: "
    "4px;}QToolButton:checked{image: url(%1/color_on_%2.svg);}QToolButton[current=true]{image: "
    "url(%1/color_fill_off_%2.svg) no-repeat center; border: 1px solid rgba(58,58, 58, 1);border-radius: "
    "4px;}QToolButton[current=true]:checked{image: url(%1/color_border_off_%2.svg);border: 1px solid rgba(58,58, 58, "
    "1);border-radius: 4px;}");

QToolButton *FontBoxParts::checkableButton(const QSize &size, const QString &style)
{
    auto *button = new QToolButton;
    button->setCheckable(true);
    button->setFixedSize(size);
    button->setStyleSheet(style);
    return button;
}

// The insets add to the line's width: with an inset of 10 the row needs 10 + 116 + 10 = 136 px.
QWidget *FontBoxParts::separator(const QString &style, int inset)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(inset, 0, inset, 0);
    auto *line = new QLabel;
    line->setFixedSize(116, 1);
    line->setStyleSheet(style);
    row->addWidget(line);
    return holder;
}
