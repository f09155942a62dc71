#include "NarrationPopupEditor.h"

#include <QPainter>
#include <QStyleOption>

NarrationPopupEditor::NarrationPopupEditor(QWidget *parent) : QPlainTextEdit(parent) {}

void NarrationPopupEditor::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(viewport());
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QPlainTextEdit::paintEvent(event);
}
