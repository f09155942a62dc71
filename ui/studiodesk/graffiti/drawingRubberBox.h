#pragma once

#include "VyoBasicWidgets/RubberSelectWidget.h"

class CustomSliderBarWidget;
class QHBoxLayout;
class QToolButton;

// The eraser pop-up of the drawing tool bar: three eraser sizes on a slider;
// releasing the slider emits rubberChanged with the position (0 small,
// 1 middle, 2 big). Its clear button and separator stay hidden: the tool
// bar has a clear button of its own.
class drawingRubberBox : public RubberSelectWidget
{
    Q_OBJECT

public:
    drawingRubberBox(int rubberType, QWidget *parent);

    // The slider's position, 0 for none or an unknown one.
    int getEraserSizeIndex() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomSliderBarWidget *m_pSizeSlider = nullptr;
    QToolButton *m_pClearButton = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
};
