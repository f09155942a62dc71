#pragma once

#include <QPlainTextEdit>

// The expanded narration editor: a plain-text editor on a translucent tool
// window that paints its style-sheet background itself, corners included.
// Interface thread.
class NarrationPopupEditor : public QPlainTextEdit
{
public:
    explicit NarrationPopupEditor(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
