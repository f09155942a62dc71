#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QList>
#include <QPainterPath>
#include <QStringList>
#include <QWidget>

// Base of the circle menu's stepped ring sliders: steps on a short arc, each
// with its hit area and mark, a track tinted grey from twelve o'clock to the
// value and a handle turned to it. A press or a drag picks the step under the
// pointer; while held in the upper half the handle follows the pointer. A
// subclass supplies geometry, images and mask, and hears each step change.
class VYOBASICWIDGETS_EXPORT circleSlider : public QWidget
{
    Q_OBJECT

public:
    circleSlider(double ringOuterRadius, double ringInnerRadius, double outerRadius, double scale, QWidget *parent);

    void setSpans(const QList<double> &spans) { m_spans = spans; }
    void setStartAngle(double angle) { m_startAngle = angle; }
    int index() const { return m_index; }
    bool isPressed() const { return m_pressed; }
    // The handle angle, degrees clockwise from twelve o'clock.
    double valueAngle() const;

protected:
    // Runs after a press or a drag changed the step.
    virtual void onIndexChanged() = 0;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    double m_ringOuterRadius;
    double m_ringInnerRadius;
    double m_outerRadius;
    double m_scale;
    double m_popStartAngle = 0;
    double m_popEndAngle = 0;
    QList<double> m_spans;
    double m_startAngle = 0;
    QPainterPath m_hitArea;
    QList<QPainterPath> m_stepAreas;
    int m_index = 0;
    bool m_pressed = false;
    QString m_backgroundImage;
    QString m_trackImage;
    QString m_handleImage;
    QStringList m_normalImages;
    QStringList m_activeImages;
    QPoint m_lastPoint;

private:
    void hitTest(const QPoint &p);

    // A press on any slider arms the drags of all of them; any release ends it.
    static bool s_anyPressed;
};
