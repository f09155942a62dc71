#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class CustomSliderWithTextTestAccess;

// A flat slider painted as a rounded bar with a gradient fill (from the
// minimum, or from the middle of the range), a caption inside the bar and a
// rectangular handle. Values are whole steps; neither setValue nor setRange
// clamps. Without a range (maximum not above minimum) it shows no fill and
// takes no value from the pointer.
class CustomSliderWithText : public QWidget
{
    Q_OBJECT

public:
    CustomSliderWithText(QWidget *parent, bool fillFromCentre, bool withTextArea, int textSpacing,
                         const QSize &textAreaSize);

    // Emits valueChanged when the value differs.
    void setValue(int value);
    int value() const { return m_iValue; }
    void setRange(int minimum, int maximum);
    int minimum() const { return m_iMinimum; }
    int maximum() const { return m_iMaximum; }
    void setRadius(int radius);
    // A disabled slider paints grey and ignores the mouse; it keeps the widget enabled.
    void setSliderDisabled(bool disabled);
    // Ignored while disabled.
    void setHovered(bool hovered);
    // The next paint uses these.
    void setText(const QString &text) { m_strText = text; }
    void setHandleSize(const QSize &size) { m_handleSize = size; }
    void setBarHeight(int height) { m_iBarHeight = height; }

signals:
    void valueChanged(int val);
    // The value changed during a drag, right after valueChanged.
    void sliderMoved(int val);
    void sliderReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::CustomSliderWithTextTestAccess;

    bool hasRange() const { return m_iMaximum > m_iMinimum; }
    QRectF barRect() const;
    // The bar without half a handle at each end: where the handle's centre may go.
    QRectF trackRect() const;
    double stepWidth() const;
    double centreOf(int value) const;
    // Where the handle is drawn: following the pointer during a drag, else at its value.
    double handleCentre() const;
    QRectF handleRect(double centre) const;
    void moveHandleTo(double centre);
    void takeValueFromHandle();

    bool m_bFillFromCentre;
    bool m_bWithTextArea;
    int m_iTextSpacing;
    QSize m_textAreaSize;
    int m_iMinimum = 0;
    int m_iMaximum = 100;
    int m_iValue = 0;
    QSize m_handleSize{12, 36};
    int m_iBarHeight = 36;
    bool m_bPressedOnHandle = false;
    bool m_bDragging = false;
    QPoint m_lastMousePos;
    double m_dHandleCentre = 0.0;
    QString m_strText;
    bool m_bHovered = false;
    bool m_bDisabled = false;
    int m_iRadius = 6;
};
