#pragma once

#include "SkinSliderBase.h"

// The first slider style, 206 pixels wide, drawn from the SVG skins
// "groove.svg" and "handle.svg" (and "zero.svg", the mark under the middle of
// the range) at the screen's pixel ratio. The part of the groove between the
// start (or, bidirectional, the middle) and the handle is tinted.
class VYOCOMMONLIB_EXPORT HorizontalSlider : public SkinSliderBase
{
    Q_OBJECT

public:
    explicit HorizontalSlider(QWidget *parent = nullptr, bool bidirectional = false, bool zeroMark = false,
                              int zeroGap = 3, QSize zeroSize = QSize(4, 4));

    // Turns the mark on; the widget does not grow for it.
    void showZeroFlag();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bidirectional;
    bool m_zeroMark;
    int m_zeroGap;
    QSize m_zeroSize;
};
