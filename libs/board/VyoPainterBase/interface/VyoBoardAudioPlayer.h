#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace VyoPainterBase {

// The host's player of the board's audio items. The board supplies none: a
// host derives from it and hands players out through its service manager;
// the audio view that asks for one owns it.
class VyoBoardAudioPlayer : public QObject
{
    Q_OBJECT

public:
    // Play states of audioPlayStateChange.
    enum PlayState : int {
        Stopped = 0,
        Playing = 1,
        Paused = 2,
    };

    explicit VyoBoardAudioPlayer(QWidget *parent = nullptr);

    virtual void stopPlay() = 0;
    virtual void startPlay() = 0;
    virtual void pausePlay() = 0;
    virtual void setAudioUrl(const QString &url) = 0;
    // Milliseconds.
    virtual qint64 playedPosition() const = 0;

signals:
    void audioPlayedDurationChanged(uint duration);
    void audioErrorTrigger(QString error);
    void audioPlayStateChange(int state);
};

} // namespace VyoPainterBase
