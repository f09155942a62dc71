#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPointer>
#include <QWidget>

class RubberClearWidget;
class RubberExtend;
class RubberSizeSector;

// The circle menu's eraser pop-out: a tab alone, or the three eraser sizes
// on a ring slider beside a clear-all sector (types 0 and 4 only). Eraser
// kinds leave as BoardToolType::EraserType numbers.
class VYOBASICWIDGETS_EXPORT RubberCircleWidget : public QWidget
{
    Q_OBJECT

public:
    RubberCircleWidget(double outerRadius, double innerRadius, double widgetRadius, double scale, int showText,
                       bool showClear, QWidget *parent);

    void showExtendOnly();
    void showExpanded();
    void setMoved(bool moved);
    void setRubberButton(QObject *button);
    RubberClearWidget *clearWidget() const;

signals:
    void rubberChanged(int eraser);
    void showRubberWidget();
    void track(const QString &event, const QString &object, const QString &value);

private:
    QPointer<RubberSizeSector> m_sizeSector;
    QPointer<RubberClearWidget> m_clearWidget;
    QPointer<RubberExtend> m_extend;
};
