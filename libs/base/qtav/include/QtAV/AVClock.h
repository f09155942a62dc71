#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>

namespace QtAV {

// Playback time in seconds: wall clock times speed, anchored by setValue, held while paused.
// Thread-safe.
class AVClock : public QObject
{
    Q_OBJECT
public:
    explicit AVClock(QObject *parent = nullptr);

    void setSpeed(qreal speed);
    qreal speed() const;
    qreal value() const;
    void setValue(qreal seconds);
    void pause(bool paused);
    bool isPaused() const;
    // Whether setValue anchored it to a media time; before, it only counts
    // the time since it was made.
    bool isSet() const;

signals:
    void speedChanged(qreal speed);

private:
    qreal valueLocked() const;

    mutable QMutex m_mutex;
    QElapsedTimer m_timer;
    qreal m_anchor = 0;
    qreal m_speed = 1.0;
    bool m_paused = false;
    bool m_set = false;
};

} // namespace QtAV
