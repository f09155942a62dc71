#pragma once

#include <QScrollBar>

// A slim vertical bar shown beside a scroll area whose own bars are off: it
// follows the hidden bar's range and steps, is enabled only when there is
// something to scroll, and its value moves with the hidden bar's both ways.
class CurrentSelectorMirroredScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    CurrentSelectorMirroredScrollBar(QScrollBar *hidden, QWidget *parent);

private:
    void followRange(QScrollBar *hidden);
};
