#pragma once

#include <QDialog>

// The hover preview of a source: a 256 x 144 panel with a soft shadow, never
// focused and never in the way of the mouse. The window adds the panel.
// Interface thread.
class SourcePreviewDialog : public QDialog
{
public:
    explicit SourcePreviewDialog(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
