#pragma once

#include <QObject>

#include <map>

class QTimer;

// The share watcher's timer, living on the watcher's thread: every tick it
// lists the shareable windows and hands them over as a map of handle to
// handle. Every slot runs on the watcher's thread.
class workTimerForGetShareInfo : public QObject
{
    Q_OBJECT

public:
    workTimerForGetShareInfo();
    ~workTimerForGetShareInfo() override;

signals:
    void signal_refreshShareInfo(const std::map<quint64, quint64> &mapInfo);

public slots:
    // (Re)starts the timer, so a repeated start begins a fresh period.
    void slot_startTimer(int iTime);
    void slot_stopTimer();
    void slot_timeOut();

private:
    QTimer *m_pTimer = nullptr;
    std::map<quint64, quint64> m_mapInfo;
};
