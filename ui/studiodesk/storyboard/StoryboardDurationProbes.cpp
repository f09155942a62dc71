/*
 * Measures media lengths by loading each location in a player and waiting for its duration.
 * enqueue adds a request to the queue, startDurationProbe moves requests into the active table
 * while slots are free, and a duration, an error or the time-out ends a probe through
 * finishDurationProbe, which frees the slot and schedules the next start. A source id is queued or
 * active, not both, and m_queuedIds mirrors the queue for quick lookup. Only a measured length is
 * signalled; failures and time-outs are just traced.
 */
#include "StoryboardDurationProbes.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/DurationProbePlayerOptions.h"

#include "capture/QtAVBackPlayer.h"

#include <QTimer>
#include <QUuid>

namespace {

const int kMaximumDurationProbes = 3;
// Locations come from scenario files: no protocol beyond these is reachable.
const char kProbeProtocols[] = "file,http,https,tcp,tls,crypto";

} // namespace

StoryboardDurationProbes::StoryboardDurationProbes(QObject *parent, int timeoutMs)
    : QObject(parent), m_timeoutMs(timeoutMs)
{
}

void StoryboardDurationProbes::enqueue(const QString &sourceId, const QString &location)
{
    if (m_active.contains(sourceId) || m_queuedIds.contains(sourceId))
        return;
    m_queue.append({sourceId, location});
    m_queuedIds.insert(sourceId);
    startDurationProbe();
}

void StoryboardDurationProbes::forget(const QString &sourceId)
{
    // A probe already running is not in this set and goes on, so durationMeasured may still come
    // for the id.
    if (!m_queuedIds.remove(sourceId))
        return;
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [&sourceId](const DurationProbeRequest &r) { return r.sourceId == sourceId; }),
                  m_queue.end());
}

void StoryboardDurationProbes::startDurationProbe()
{
    while (m_active.size() < kMaximumDurationProbes && !m_queue.isEmpty()) {
        const DurationProbeRequest request = m_queue.takeFirst();
        m_queuedIds.remove(request.sourceId);
        if (m_active.contains(request.sourceId))
            continue;
        auto *player = new QtAVBackPlayer(this, QVariantHash());
        player->setUsePcmPlayer(false);
        player->enableAudio(false);
        player->setInterruptOnTimeout(true);
        player->setInterruptTimeout(m_timeoutMs);
        // The whitelist is set for local files too, since a playlist can name further locations to
        // open.
        QVariantHash options{{QStringLiteral("protocol_whitelist"), QLatin1String(kProbeProtocols)}};
        // A path on drive C: yields "c" here, so it gets the whitelist alone; the "://" test keeps
        // out a name that merely starts with "http:".
        const QString scheme = request.location.section(QLatin1Char(':'), 0, 0).toLower();
        if (request.location.contains(QLatin1String("://")) && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            const QVariantHash network = durationProbePlayerOptions();
            // rw_timeout goes in after these and replaces one they may carry. A limit of 10000 ms
            // becomes "10000000"; the qint64 keeps a time-out above 2147483 ms from overflowing
            // int.
            for (auto it = network.cbegin(); it != network.cend(); ++it)
                options.insert(it.key(), it.value());
            // FFmpeg 5.1 has no "stimeout" for http: its read time-out, in microseconds.
            options.insert(QStringLiteral("rw_timeout"), QString::number(qint64(m_timeoutMs) * 1000));
        }
        player->setOptionsForFormat(options);
        // Entered before load, as the handlers below ignore a player that is not the active one
        // for its id.
        m_active.insert(request.sourceId, player);

        CurrentSceneAutoRecordTraceContext context;
        context.sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        context.sceneId = m_sceneId;
        context.sourceId = request.sourceId;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probe-start"), context,
                                          {{QStringLiteral("timeoutMs"), m_timeoutMs}});
        const QString id = request.sourceId;
        connect(player, &QObject::destroyed, player, [context] {
            CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probe-destroyed"), context);
        }, Qt::DirectConnection);
        connect(player, &QtAV::AVPlayer::durationChanged, this, [this, id, player, context](qint64 ms) {
            // A length of 0 or less is no answer: the probe keeps waiting for a later one, an
            // error or the time-out.
            if (m_active.value(id) != player || ms <= 0)
                return;
            CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probe-succeeded"), context,
                                              {{QStringLiteral("durationMs"), ms}});
            // Finishing first frees the id, so a slot of durationMeasured may enqueue it again.
            finishDurationProbe(id, player);
            emit durationMeasured(id, ms);
        });
        connect(player, &QtAV::AVPlayer::error, this, [this, id, player, context](const QtAV::AVError &error) {
            CurrentSceneAutoRecordTrace::warning(QStringLiteral("duration-probe-failed"), context,
                                                 {{QStringLiteral("backendError"), int(error.error())},
                                                  {QStringLiteral("ffmpegError"), error.ffmpegErrorCode()}});
            finishDurationProbe(id, player);
        });
        QTimer::singleShot(m_timeoutMs, player, [this, id, player, context] {
            // A probe that already ended keeps its player until the deferred delete.
            if (m_active.value(id) != player)
                return;
            CurrentSceneAutoRecordTrace::warning(QStringLiteral("duration-probe-timeout"), context);
            finishDurationProbe(id, player);
        });
        player->setFile(request.location);
        player->load();
    }
}

void StoryboardDurationProbes::finishDurationProbe(const QString &sourceId, QtAVBackPlayer *player)
{
    // A second ending, such as an error after the duration, stops here, as does one from an older
    // player of the same id.
    if (!player || m_active.value(sourceId) != player)
        return;
    m_active.remove(sourceId);
    // Cut before stop, so that signals raised while stopping do not come back here. The trace on
    // destroyed has the player as its context and stays connected.
    player->disconnect(this);
    player->stop();
    // This may run inside the player's own signal, so the player must outlive the call.
    player->deleteLater();
    QTimer::singleShot(0, this, [this] { startDurationProbe(); });
}

void StoryboardDurationProbes::cancelAll(const QString &sceneId)
{
    const int count = m_queue.size() + m_active.size();
    if (count > 0) {
        CurrentSceneAutoRecordTraceContext context;
        context.sceneId = sceneId;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probes-cancelled"), context,
                                          {{QStringLiteral("requestCount"), count}});
    }
    m_queue.clear();
    m_queuedIds.clear();
    const QList<QPointer<QtAVBackPlayer>> players = m_active.values();
    // Cleared before the players stop, so a time-out that fires before the deferred delete finds
    // no match and is ignored.
    m_active.clear();
    for (const QPointer<QtAVBackPlayer> &player : players) {
        if (!player)
            continue;
        player->disconnect(this);
        player->stop();
        player->deleteLater();
    }
}
