#pragma once

#include "SkinSliderBase.h"

// The second slider style, drawn from SVG skins ("groove.svg",
// "groove_bidirection.svg", "handle.svg" and their "_disabled" forms) at the
// size it is made with. The part of the groove between the start (or,
// bidirectional, the middle of the range) and the handle is tinted.
class VYOCOMMONLIB_EXPORT NewHorizontalSlider : public SkinSliderBase
{
    Q_OBJECT

public:
    NewHorizontalSlider(QSize size, QSize handleSize, bool bidirectional, QWidget *parent = nullptr);

    // A disabled slider ignores the mouse and paints its "_disabled" skins.
    void setSliderEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool takesMouse() const override { return m_enabled; }

private:
    QString skin(const char *name) const;

    bool m_bidirectional;
    QSize m_sliderSize;
    QColor m_disabledColor = QColor(0xCC, 0xCC, 0xCC);
    bool m_enabled = true;
};
