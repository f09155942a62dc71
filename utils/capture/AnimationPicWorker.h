#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QString>

class QMovie;

// Plays an animated picture on its own thread and keeps the newest frame for
// the refresh thread. The movie is created, run and destroyed on the worker's
// thread; only the newest frame and its taken flag are shared, under m_mutex.
class AnimationPicWorker : public QObject
{
    Q_OBJECT

public:
    explicit AnimationPicWorker(const QString &file, QObject *parent = nullptr);
    ~AnimationPicWorker() override;

    QImage getImage(bool &isNew);
    // The newest frame for the engine, marked taken in the same step so a
    // frame arriving meanwhile keeps its new flag.
    QImage takeImage(bool &isNew);
    QRect getImgRect();
    void setTaken(bool taken);

public slots:
    void slotStartAnimation();
    void stopAnimation();

private:
    void captureFrame();
    void restart();

    QString m_strFile;
    QMovie *m_pMovie = nullptr;
    QImage m_imgCurrent;
    QMutex m_mutex;
    bool m_bTaken = false;
};
