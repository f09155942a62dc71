#pragma once

#include <QPixmap>
#include <QWidget>

// A flat progress bar: a background picture with a rounded fill textured by
// a second picture, as wide as value / maximum of the widget. Until a range
// with a maximum above 0 is set it shows the background only.
class CCustomizeProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit CCustomizeProgressBar(QWidget *parent = nullptr);

    // Kept only when 0 <= minimum <= maximum; no repaint.
    void setRange(int minimum, int maximum);
    // A negative value is not kept; repaints at once in any case.
    void setValue(int value);
    // Only a radius above 0 is kept; repaints at once in any case.
    void setRadius(int radius);

    int minimum() const { return m_iMinimum; }
    int maximum() const { return m_iMaximum; }
    int value() const { return m_iValue; }
    int radius() const { return m_iRadius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_iMaximum = 0;
    int m_iMinimum = 0;
    int m_iValue = 0;
    int m_iRadius = 0;
    QPixmap m_sliderPicture;
};
