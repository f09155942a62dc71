#pragma once

#include "VyoBasicWidgets/CircleBarWidget/SectorPattern.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QWidget>

class HandupHandler;
class RingWidgetTestAccess;

// Base of the circle menu's button rings: the sector buttons its owner
// hands it (guarded, not owned), the button under the current press, the
// moved flag of a drag, and the pointer steps both rings share: presses
// (mouse or touch) press the button under the point, releases uncheck the
// momentary ones, and the hand-up button hears presses and releases.
class VYOBASICWIDGETS_EXPORT RingWidget : public QWidget
{
    Q_OBJECT

public:
    using ButtonMap = SectorPattern::ButtonMap;

    ButtonMap buttons() const { return m_buttons; }
    void setMoved(const bool &moved) { m_moved = moved; }
    // Null when the hand-up button is on another ring.
    void setHandupHandler(HandupHandler *handler) { m_handupHandler = handler; }

protected:
    // How a ring differs in the shared steps.
    struct Rules
    {
        bool logDeadButtons;
        bool touchNeedsActiveWindow;
        bool ignoreSynthesizedPress;
        bool hideUnchecksMomentary;
    };

    RingWidget(const Rules &rules, QWidget *parent);
    void stepProcessor(QEvent *event);

    bool m_widgetShow = true;
    bool m_moved = false;
    ButtonMap m_buttons;
    HandupHandler *m_handupHandler = nullptr;
    QString m_pressedButton;

private:
    friend class ::RingWidgetTestAccess;

    void pressButtons(const QPoint &p);
    void forwardToHandup(QEvent *event, const QPoint &p);

    Rules m_rules;
};
