#pragma once

class QEvent;
class QObject;
class QWidget;

// While the automatic recording is being prepared, the storyboard editor takes
// no input: clicks, keys, wheel, drops and shortcuts meant for the window or
// its children are swallowed by its application-wide filter. Interface thread.
class StoryboardInputLock
{
public:
    explicit StoryboardInputLock(const QWidget *window);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool swallows(QObject *watched, QEvent *event) const;

private:
    const QWidget *m_window;
    bool m_locked = false;
};
