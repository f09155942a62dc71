#pragma once

#include <QGesture>
#include <QList>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

// The mouse events the system made of a one-finger touch, held back until
// the touch is known, then replayed (posted, high priority) to the widget
// under the finger, as right-button events after a long press. GUI thread only.
class VyoMouseGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoMouseGesture(QObject *target = nullptr);
    ~VyoMouseGesture() override;

    void setStartPos(const QPoint &globalPos);
    void storeMouseEvent(QMouseEvent *event);
    void replayMouseEvents();
    // Replays what is held, then the release a replayed press still owes.
    void sendRelease(Qt::KeyboardModifiers modifiers);
    void clear();
    void setRightClick(bool rightClick) { m_rightClick = rightClick; }
    bool isRightClick() const { return m_rightClick; }
    int heldCount() const { return m_held.size(); }

private:
    // False when the gesture went meanwhile (a replayed event destroyed it).
    static bool postGuarded(QObject *receiver, QEvent *event, const QPointer<VyoMouseGesture> &guard);

    bool m_rightClick = false;
    QPoint m_startPos;
    QPoint m_lastPos;
    QList<QMouseEvent *> m_held;
    bool m_releaseOwed = false;
    QPointer<QWidget> m_receiver;
    QPointer<QWidget> m_target;
};
