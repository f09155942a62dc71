#pragma once

#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"

#include <QPointer>

class QEvent;
class QWidget;

// The ring's hand-up button: a press raises the hand, a release lets the
// lowering countdown start. With hand-up disabled it ignores every event.
// Its name is also its label.
class VYOBASICWIDGETS_EXPORT HandupToolButton : public VyoSectorToolButton
{
    Q_OBJECT

public:
    HandupToolButton(const QString &name, double startAngle, double endAngle, const QPainterPath &area,
                     double scale, bool handupEnabled, QWidget *owner);

    // Presses and releases (mouse or touch) forwarded by the ring.
    void processEvent(QEvent *event);

signals:
    void handup(bool up);
    void start();

private:
    bool m_handupEnabled;
    QPointer<QWidget> m_owner;
};
