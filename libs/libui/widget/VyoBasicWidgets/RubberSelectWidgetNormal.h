#pragma once

#include "VyoBasicWidgets/RubberSelectWidget.h"

class BackgroundDecoration;
class QButtonGroup;
class QToolButton;

// The eraser panel of three size buttons and, on request, "Clear all"; it
// closes after every pick.
class VYOBASICWIDGETS_EXPORT RubberSelectWidgetNormal : public RubberSelectWidget
{
    Q_OBJECT

public:
    RubberSelectWidgetNormal(int eraserType, bool withClear, QWidget *parent);

    void setLightBackground();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QToolButton *createToolButton();

    BackgroundDecoration *m_background;
};
