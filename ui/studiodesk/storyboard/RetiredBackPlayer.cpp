#include "RetiredBackPlayer.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include "capture/QtAVBackPlayer.h"

#include <QMap>
#include <QTimer>
#include <QVariant>

namespace RetiredBackPlayer {

void retire(QtAVBackPlayer *player, bool deferred, const CurrentSceneAutoRecordTraceContext &context,
            const QString &eventPrefix, const Delays &delays)
{
    if (!player)
        return;
    CurrentSceneAutoRecordTrace::info(eventPrefix + QStringLiteral("-retire"), context,
                                      {{QStringLiteral("deferred"), deferred},
                                       {QStringLiteral("playing"), player->isPlaying()},
                                       {QStringLiteral("paused"), player->isPaused()}});
    if (QObject *owner = player->parent())
        player->disconnect(owner);
    if (!deferred) {
        if (player->isPaused())
            player->pause(false);
        player->stop();
        player->deleteLater();
        return;
    }
    player->setParent(nullptr);
    player->setInterruptOnTimeout(true);
    player->setInterruptTimeout(1);
    const int lingerMs = delays.lingerMs;
    const QString callbackEvent = eventPrefix + QStringLiteral("-retired-callback");
    // A blocked open has returned lingerMs after the player's first report.
    const auto reported = [player, context, callbackEvent, lingerMs](const QString &reason,
                                                                      const QMap<QString, QVariant> &extra = {}) {
        QMap<QString, QVariant> fields = extra;
        fields.insert(QStringLiteral("reason"), reason);
        CurrentSceneAutoRecordTrace::info(callbackEvent, context, fields);
        deleteAfter(player, lingerMs);
    };
    QObject::connect(player, &QtAV::AVPlayer::error, player, [reported](const QtAV::AVError &error) {
        reported(QStringLiteral("error"), {{QStringLiteral("backendError"), int(error.error())},
                                           {QStringLiteral("ffmpegError"), error.ffmpegErrorCode()}});
    });
    QObject::connect(player, &QtAV::AVPlayer::stopped, player, [reported] { reported(QStringLiteral("stopped")); });
    QObject::connect(player, &QtAV::AVPlayer::started, player, [player, reported] {
        reported(QStringLiteral("started"));
        player->stop();
    });
    // A player that never reports would otherwise live for ever without a parent.
    deleteAfter(player, delays.longestLifeMs);
    player->stop();
}

void deleteAfter(QtAVBackPlayer *player, int afterMs)
{
    QTimer::singleShot(afterMs, player, [player] { delete player; });
}

} // namespace RetiredBackPlayer
