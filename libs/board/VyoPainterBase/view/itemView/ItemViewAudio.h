#pragma once

#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPointer>
#include <QString>

namespace VyoPainterBase {

class VyoBoardAudioPlayer;

// The view of an audio item (type 211): a player bar of 128 x 42 design
// units with a play/pause button, a level icon that flickers while playing
// and the time. It plays through a player the board's service manager
// hands out on the first play; without one it stays silent. It owns that
// player. GUI thread only.
class ItemViewAudio : public ItemViewObject, public ItemDataAudio::View
{
public:
    explicit ItemViewAudio(BaseItemData *itemData);
    ~ItemViewAudio() override;

    // The duration in seconds, truncated; the position shown starts at it.
    void setAudioInfo(const QString &url, double duration) override;
    void togglePlay() override;
    void stopPlaying() override;
    bool isPlaying() const override { return m_playing; }
    bool isAnimating() const { return m_timerId != 0; }
    int position() const { return m_position; }
    // "--:--" without a duration, "mm:ss" up to an hour, else "h:mm:ss".
    QString timeText() const;

    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // Asks the board's service manager for a player and listens to it.
    void createPlayer();
    void onPlayedDurationChanged();
    void onPlayStateChanged(int state);
    void startAnimation();
    void stopAnimation();
    int playedSeconds() const;

    QPointer<VyoBoardAudioPlayer> m_player;
    int m_duration = 0;
    int m_position = 0;
    QString m_url;
    bool m_longFormat = false;
    bool m_playing = false;
    bool m_toggled = false;
    bool m_tracking = false;
    QString m_levelIcon;
    int m_timerId = 0;
};

} // namespace VyoPainterBase
