#pragma once

#include <QTimer>

// Paces a list's automatic scrolling during a drag. The owner moves it to a
// thread of its own so the ticks keep their rate while the main thread is busy;
// each tick reaches the owner queued on the owner's thread.
class ScrollBarTimer : public QTimer
{
    Q_OBJECT

public:
    explicit ScrollBarTimer(QObject *parent = nullptr);
    ScrollBarTimer(int interval, QObject *parent);

public slots:
    // Lasts only until the next beginTimer, which always uses the member interval.
    void getInterval(int value);
    void beginTimer();
    void stopTimer();

private:
    int m_interval = 20;
};
