#pragma once

#include "VyoBasicWidgets/RubberSelectWidget.h"

class BackgroundDecoration;
class QToolButton;
class SliderBarWidget;

// The eraser panel of a three-step slider and, on request, a clear button,
// with write-pad navigation over both. A drag keeps it open; a confirm or a
// clear closes it.
class VYOBASICWIDGETS_EXPORT RubberSelectWidgetInRoom : public RubberSelectWidget
{
    Q_OBJECT

public:
    RubberSelectWidgetInRoom(int eraserType, bool withClear, const QString &clearToolTip, QWidget *parent);

    void setLightBackground();
    // 0, 1 or 2 move the slider without a signal; other values change nothing.
    void setSelect(BoardToolType::EraserType eraserType);

    void nextWritePadSelect();
    void backWritePadSelect();
    void sureWritePadSelect();
    void resetWritePadSelect();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum WritePadMark { NoMark = -1, ClearMark = 0, SliderMark = 1 };

    void setCurrentRubberSize();
    void markClearButton(bool marked);
    void finish();

    QToolButton *m_clearButton = nullptr;
    BackgroundDecoration *m_background;
    SliderBarWidget *m_slider;
    int m_writePadSelect = NoMark;
};
