#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

// A self-painted horizontal slider drawn from SVG skins ("groove.svg",
// "groove_bidirection.svg", "handle.svg" and their "_disabled" forms). The
// part of the groove between the start (or, bidirectional, the middle of the
// range) and the handle is tinted. Values are whole steps; neither setValue
// nor setRange clamps.
class VYOCOMMONLIB_EXPORT NewHorizontalSlider : public QWidget
{
    Q_OBJECT

public:
    NewHorizontalSlider(QSize size, QSize handleSize, bool bidirectional, QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int value() const { return m_value; }
    // Emits valueChanged when the value differs.
    void setValue(int value);
    void setGrooveHeight(int height) { m_grooveHeight = height; }
    void setHandleSize(QSize size) { m_handleSize = size; }
    void setValueColor(const QColor &color) { m_valueColor = color; }
    void setSkinPath(const QString &folder) { m_skinFolder = folder; }
    QString getSkinPath() const { return m_skinFolder; }
    // A disabled slider ignores the mouse and paints its "_disabled" skins.
    void setSliderEnabled(bool enabled);

signals:
    void valueChanged(int val);
    // The value changed during a drag.
    void sliderMoved(int val);
    void sliderMoving(bool bMoving);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Moves the handle by the mouse's travel since the last position.
    void updateState(QPoint position);
    // Snaps the handle centre to the nearest step.
    void updateValue();

private:
    QRectF handleRect() const;
    QString skin(const char *name) const;

    bool m_bidirectional;
    QString m_skinFolder = QStringLiteral(":/images/images/hslider2/");
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    QSize m_sliderSize = QSize(142, 10);
    QSize m_handleSize = QSize(10, 10);
    int m_grooveHeight = 10;
    QColor m_valueColor = QColor(0x4B, 0x66, 0xEB);
    QColor m_disabledColor = QColor(0xCC, 0xCC, 0xCC);
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_lastPos;
    QPoint m_pressPos;
    double m_stepWidth = 1.0;
    double m_handleX = 0.0;
    QRectF m_track;
    bool m_enabled = true;
};
