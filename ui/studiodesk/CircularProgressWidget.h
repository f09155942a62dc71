#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

// A ring: a full track circle with a progress arc over it that starts at
// twelve o'clock. The value is the arc's span in degrees; a negative span
// runs clockwise.
class CircularProgressWidget : public QWidget
{
    Q_OBJECT

public:
    CircularProgressWidget(const QSize &size, int lineWidth, const QColor &trackColour, const QColor &progressColour,
                           QWidget *parent = nullptr, double trackOpacity = 1.0);

    void setValue(int degrees);
    int value() const { return m_iValue; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_iLineWidth;
    QColor m_trackColour;
    QColor m_progressColour;
    int m_iValue = 0;
    double m_dTrackOpacity;
};
