#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QTimer>
#include <QWidget>

// The circle menu's round "Redo" panel: a release asks to redo, and every 5 s
// while it is visible it says it may hide. Sizes follow the display scale.
class VYOBASICWIDGETS_EXPORT AdvanceWidget : public QWidget
{
    Q_OBJECT

public:
    AdvanceWidget(double scale, QWidget *parent);

    // (Re)starts the 5 s count and shows the panel.
    void showDelayed();
    void setRedoDisabled(bool disabled) { m_redoDisabled = disabled; }
    void setShowText(bool show) { m_showText = show; }

signals:
    void redo();
    void hideAdvance();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_redoDisabled = false;
    double m_scale;
    bool m_pressed = false;
    bool m_showText = true;
    int m_labelPixelSize;
    QTimer m_hideTimer;
};
