/*
 * Forwards four pixel margins to the protected setViewportMargins(), which outside callers cannot
 * reach.
 */
#include "CustomPlainTextEdit.h"

CustomPlainTextEdit::CustomPlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void CustomPlainTextEdit::adjustViewPortMargin(int left, int top, int right, int bottom)
{
    setViewportMargins(left, top, right, bottom);
}
