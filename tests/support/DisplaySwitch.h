#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Points the X connections made meanwhile at another display; the display
// before comes back when it ends.
class DisplaySwitch
{
public:
    explicit DisplaySwitch(const QString &display)
        : m_before(qgetenv("DISPLAY"))
    {
        qputenv("DISPLAY", display.toLatin1());
    }
    ~DisplaySwitch() { qputenv("DISPLAY", m_before); }
    DisplaySwitch(const DisplaySwitch &) = delete;
    DisplaySwitch &operator=(const DisplaySwitch &) = delete;

private:
    const QByteArray m_before;
};
