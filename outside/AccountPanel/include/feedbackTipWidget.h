#pragma once

#include <QLabel>
#include <QPointer>

class QTimer;

// The short-lived message tip: one text shown at a place for a while, then
// hidden. One tip for the process; a new message replaces the shown one.
class feedbackTipWidget : public QLabel
{
    Q_OBJECT

public:
    static feedbackTipWidget *getInstance();

    // Shows text with its top-left at the global position pos over parent's
    // window for msec milliseconds. iconKind only picks the colour here.
    void popupWidget(const QPoint &pos, QWidget *parent, int iconKind, const QString &text, int msec);

private:
    feedbackTipWidget();

    QTimer *m_pHideTimer;
};
