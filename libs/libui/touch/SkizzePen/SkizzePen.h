#pragma once

#include <QObject>

class RenkoPen;

// The Skizze smart pen as the touch library reads it, and the owner of the
// Renko HID pen. The pen's kit reports no pen on this platform yet, so the
// device list stays empty: no pen, no pressure. GUI thread.
class SkizzePen : public QObject
{
    Q_OBJECT

public:
    enum Button {
        ButtonNone = 0x0,
        ButtonTip = 0x1,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    static SkizzePen *instance();

    bool hasPen() const;
    // The tip pressure 0..1 while the tip is down, else 0; tipDown (may be null)
    // receives whether it is.
    double pressure(bool *tipDown = nullptr) const;

private:
    SkizzePen();

    RenkoPen *m_renko;

    int m_devices = 0;
    Buttons m_buttons;
    int m_pressure = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SkizzePen::Buttons)
