#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPlainTextEdit>

// A plain-text edit whose viewport margins its owner sets (room beside the
// scroll bar, for example).
class VYOCOMMONLIB_EXPORT CustomPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CustomPlainTextEdit(QWidget *parent = nullptr);

    void adjustViewPortMargin(int left, int top, int right, int bottom);
};
