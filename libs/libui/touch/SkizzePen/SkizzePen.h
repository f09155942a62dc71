#pragma once

#include <QFlags>
#include <QObject>

#include <functional>
#include <memory>

class SkizzePenPrivate;

// The Skizze smart pen, through its kit: connection, battery, tip pressure
// and the pen's buttons, with click, double-click and long-press repeat of
// the page keys; it also owns the Renko HID pen, whose two keys act as page
// up and page down. The kit reports on threads of its own: the report
// handlers guard the pen's state and hand all click tracking to the thread
// of the object (the GUI thread), where its accessors are called too.
class SkizzePen : public QObject
{
    Q_OBJECT

public:
    enum Button {
        NoButton = 0x00,
        ButtonTip = 0x01,
        ButtonEraser = 0x02,
        ButtonPageUp = 0x04,
        ButtonPageDown = 0x08,
        ButtonMotion = 0x10,
        ButtonTop = 0x20,
        ButtonMask = 0x3F,
    };
    Q_ENUM(Button)
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    // Created on the first call, which starts the kit; lives until the process ends.
    static SkizzePen *instance();
    ~SkizzePen() override;

    bool hasPen() const;
    bool isConnected() const;
    int battery() const;
    // The tip pressure 0..1 while the tip is down, else 0; tipDown (may be null)
    // receives whether it is.
    double pressure(bool *tipDown = nullptr) const;

    // Held motion button moves the desktop's pointer by the pen's deltas.
    void setMotionMoveEnabled(bool enabled);
    void setLongPressTimer(int ms);
    void setDoubleClickInterval(int ms);
    // Monotonic milliseconds the click tracking measures by; a steady clock by default.
    void setClock(const std::function<qint64()> &clock);
    bool isMotionButtonLongPressed() const;
    bool isEraserButtonLongPressed() const;
    Button longPressedButton() const;
    void changeMode(bool on);

signals:
    void connectionChanged(bool isConnected);
    void batteryChanged(int battery);
    void buttonPressed(SkizzePen::Button button, SkizzePen::Buttons buttons, int pressure);
    void pressureChanged(int pressure);
    void buttonReleased(SkizzePen::Button button, SkizzePen::Buttons buttons);
    void buttonTopClicked();
    void buttonTopDblClicked();
    void buttonPageUpClicked();
    void buttonPageUpDblClicked();
    void buttonPageDownClicked();
    void buttonPageDownDblClicked();
    void buttonMotionClicked();
    void buttonEraserClicked();
    void buttonMotionPressed();
    void buttonMotionRelease();
    void buttonEraserPressed();
    void buttonEraserRelease();

private:
    friend class SkizzePenPrivate;
    SkizzePen();

    std::unique_ptr<SkizzePenPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SkizzePen::Buttons)
Q_DECLARE_METATYPE(SkizzePen::Button)
Q_DECLARE_METATYPE(SkizzePen::Buttons)
