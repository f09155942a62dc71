#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

// What the self-painted sliders share: an integer range and value, a handle
// that is dragged or put where the track is clicked, and the three signals.
// The handle follows the mouse freely while dragged and the value snaps to
// the nearest step; an exact middle goes up. Each slider paints itself and
// stores its track and step width while it paints. setValue keeps the value
// in the range, so a handle is never drawn off its groove.
class VYOCOMMONLIB_EXPORT SkinSliderBase : public QWidget
{
    Q_OBJECT

public:
    void setRange(int minimum, int maximum);
    int value() const { return m_value; }
    // Emits valueChanged when the value differs.
    void setValue(int value);
    void setGrooveHeight(int height) { m_grooveHeight = height; }
    void setHandleSize(QSize size) { m_handleSize = size; }
    void setValueColor(const QColor &color) { m_valueColor = color; }
    void setSkinPath(const QString &folder) { m_skinFolder = folder; }
    QString getSkinPath() const { return m_skinFolder; }

signals:
    void valueChanged(int val);
    // The value changed during a drag.
    void sliderMoved(int val);
    // True on every move while the handle is held, false once when a drag ends.
    void sliderMoving(bool bMoving);

protected:
    SkinSliderBase(const QString &skinFolder, const QColor &valueColor, QSize handleSize, QWidget *parent);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // Moves the handle by the mouse's travel since the last position.
    void updateState(QPoint position);
    // Snaps the handle centre to the nearest step.
    void updateValue();
    // Whether presses and releases move the handle.
    virtual bool takesMouse() const { return true; }

    // The skin file "<folder>/<name>.svg".
    QString skinFile(const QString &name) const;
    QRectF handleRect() const;
    // Where the handle centre is drawn: the value's place, or the mouse's while dragged.
    double handleCentre() const;
    int halfHandle() const { return m_handleSize.width() / 2; }
    // Painting stores the handle's track, its step width and where it drew the handle.
    void setTrack(const QRectF &track, double stepWidth);
    void setHandleCentre(double x) { m_handleX = x; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    QSize handleSize() const { return m_handleSize; }
    int grooveHeight() const { return m_grooveHeight; }
    QColor valueColor() const { return m_valueColor; }
    double stepWidth() const { return m_stepWidth; }

private:
    QString m_skinFolder;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    QSize m_handleSize;
    int m_grooveHeight = 10;
    QColor m_valueColor;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_lastPos;
    QPoint m_pressPos;
    double m_stepWidth = 1.0;
    double m_handleX = 0.0;
    QRectF m_track;
};
