#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class HandupHandlerTestAccess;
class HandupToolButton;
class QEvent;
class QPoint;

// Turns the hand-up button's press and release into a hand-up state: up on
// the press, down three seconds after the release, unless pressed again.
class VYOBASICWIDGETS_EXPORT HandupHandler : public QObject
{
    Q_OBJECT

public:
    // The owner is repainted when the state changes.
    explicit HandupHandler(QObject *owner);

    void setButton(HandupToolButton *button);
    // Passes the event on when p lies in the button.
    void forwardEvent(QEvent *event, const QPoint &p);
    // Lowers the hand at once.
    void releaseButton();

signals:
    void handupState(bool handUp);

private:
    friend class ::HandupHandlerTestAccess;

    void onHandup(bool up);
    void onTimeout();
    void repaintOwner();

    QObject *m_owner;
    QPointer<HandupToolButton> m_button;
    QTimer m_timer;
    bool m_handUp = false;
};
