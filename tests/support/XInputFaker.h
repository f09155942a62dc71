#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

struct _XDisplay;

// Real input on the test display through XTest, as a user's keyboard and
// mouse give it: it reaches whichever client has the focus or the pointer,
// other processes included. Also finds top-level windows by title and grabs
// screen pixels.
class XInputFaker
{
public:
    XInputFaker();
    ~XInputFaker();
    XInputFaker(const XInputFaker &) = delete;
    XInputFaker &operator=(const XInputFaker &) = delete;

    bool isValid() const { return m_display; }

    // Presses the keys in order and releases them in reverse ("Shift_L", "F").
    void pressChord(const QStringList &keySymNames);
    // Types printable ASCII text, with Shift where the character needs it.
    void typeText(const QString &text);
    void click(const QPoint &screenPos);
    // The pointer, a button at a time: a drag is a press, moves and a release.
    void moveTo(const QPoint &screenPos);
    void pressButton(int button = 1);
    void releaseButton(int button = 1);
    // Grabs the key with these X modifier bits on the root window for this
    // client, as another program holding a hot key would; false when X
    // refused. The grab goes with the object.
    bool holdKey(const QString &keySymName, unsigned int modifiers);

    struct TopLevel
    {
        QString title;
        QRect rect;   // on the screen
        qint64 pid;   // the owner's _NET_WM_PID, 0 when it gives none
        bool focused; // holds the keyboard focus, itself or in a child
    };
    // The mapped top-level windows of every client, bottom first. With no
    // window manager on the test display they are the root's children.
    QList<TopLevel> topLevelWindows();
    QImage grabScreen(const QRect &screenRect);

private:
    void typeKeySym(unsigned long keySym);
    qint64 windowPid(unsigned long window);
    unsigned long focusedTopLevel();

    _XDisplay *m_display = nullptr;
};
