#pragma once

#include "VyoBasicWidgets/BoardToolType.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPointer>
#include <QWidget>

class VyoSectorToolButton;

// The eraser circle's clear sector: one momentary button, checked while
// pressed, that asks to clear everything on release.
class VYOBASICWIDGETS_EXPORT RubberClearWidget : public QWidget
{
    Q_OBJECT

public:
    RubberClearWidget(double outerRadius, double innerRadius, double widgetRadius, double scale, int showText,
                      QWidget *parent);

    // The menu's eraser tool button, kept for the widget's life.
    void setRubberButton(QObject *button) { m_rubberButton = button; }

signals:
    void rubberChanged(BoardToolType::EraserType eraser);
    void track(const QString &event, const QString &object, const QString &value);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double m_widgetRadius;
    QPointer<VyoSectorToolButton> m_clearButton;
    QPointer<QObject> m_rubberButton;
};
