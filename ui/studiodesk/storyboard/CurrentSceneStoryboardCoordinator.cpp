#include "CurrentSceneStoryboardCoordinator.h"

#include "CurrentAutoRecordPreparationWorker.h"
#include "CurrentNarrationAssetStore.h"
#include "CurrentNarrationAssetWorker.h"
#include "CurrentNarrationPlayer.h"
#include "CurrentSceneAutoRecordScriptCheck.h"
#include "CurrentSceneAutoRecordTrace.h"
#include "CurrentSceneStoryboardMetaTypes.h"
#include "CurrentSceneStoryboardStore.h"
#include "CurrentSceneStoryboardWindow.h"
#include "CurrentSceneTtsGateway.h"
#include "CurrentSceneVoicePreviewPlayer.h"
#include "DurationProbePlayerOptions.h"

#include "BridgeConnector.h"
#include "EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "UserCacheManager.h"
#include "capture/QtAVBackPlayer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QTimer>
#include <QUuid>

namespace {

const char kStoryboardFolder[] = "/current-scene-auto-record";
const QSize kThumbnailBounds(320, 180);
const int kMaximumDurationProbes = 3;
const int kDurationProbeTimeoutMs = 10000;
// Locations come from scenario files: no protocol beyond these is reachable.
const char kProbeProtocols[] = "file,http,https,tcp,tls,crypto";

bool isReadableImage(const QString &path)
{
    // A reader is dear to make: most candidates are not there at all.
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

// "1.5" gives 1.5; 0, negative, empty or not a number play at normal speed.
double playbackSpeedOf(const QString &text)
{
    const double speed = text.toDouble();
    return speed > 0 ? speed : 1.0;
}

}  // namespace

CurrentSceneStoryboardCoordinator::CurrentSceneStoryboardCoordinator(QWidget *host, QObject *parent)
    : QObject(parent), m_hostWidget(host)
{
    registerCurrentSceneStoryboardMetaTypes();
    m_narrationPlayer = new CurrentNarrationPlayer(this);
    m_voicePreviewPlayer = new CurrentSceneVoicePreviewPlayer(this, 10000);
    m_workerThread = new QThread(this);

    const QString root = storyboardRootPath();
    auto *assetWorker = new CurrentNarrationAssetWorker(root);
    m_assetWorker = assetWorker;
    assetWorker->moveToThread(m_workerThread);
    connect(m_workerThread, &QThread::finished, assetWorker, &QObject::deleteLater);
    m_workerThread->start(QThread::InheritPriority);

    connect(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamChanged, this,
            [this](const QString &, int) { onCurrentTeamChanged(); });

    m_preparationWorker = new CurrentAutoRecordPreparationWorker;
    m_preparationWorker->moveToThread(m_workerThread);
    connect(m_workerThread, &QThread::finished, m_preparationWorker, &QObject::deleteLater);

    // The references are read here; the files are repaired on the worker.
    const QSet<QString> referenced = CurrentSceneStoryboardStore(root).collectReferencedAssetIds();
    const QPointer<CurrentNarrationAssetWorker> guarded = assetWorker;
    QMetaObject::invokeMethod(assetWorker, [guarded, referenced] {
        if (guarded)
            guarded->recover(referenced);
    }, Qt::QueuedConnection);

    m_autosaveTimer = new QTimer(this);
    m_autosaveTimer->setSingleShot(true);
    m_autosaveTimer->setInterval(500);
    connect(m_autosaveTimer, &QTimer::timeout, this, [this] {
        if (m_draftDirty)
            saveDraft(m_editorDocument, true);
    });

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalUpdateMediaDuration, this,
            [this](const QString &sourceId, int durationMs) { applyProbedDuration(sourceId, durationMs); });
    connect(hub, &BridgeConnector::signalUpdateSourceThumbnail, this,
            [this](const QString &sourceId, const QImage &image) { onSourceThumbnailUpdated(sourceId, image); });
}

CurrentSceneStoryboardCoordinator::~CurrentSceneStoryboardCoordinator()
{
    m_assetStoreOpen = false;
    ++m_editorGeneration;
    cancelPendingTtsRequests(QStringLiteral("coordinator-destroyed"));
    // Never waits: the thread outlives the coordinator and deletes itself once stopped.
    QThread *thread = m_workerThread;
    thread->setParent(nullptr);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (!m_assetWorker) {
        thread->quit();
        return;
    }
    m_assetWorker->disconnect(this);
    const QString root = storyboardRootPath();
    const QPointer<CurrentNarrationAssetWorker> guarded = m_assetWorker.data();
    QMetaObject::invokeMethod(m_assetWorker, [guarded, root] {
        if (guarded) {
            guarded->removeUnreferencedAssets(CurrentSceneStoryboardStore(root).collectReferencedAssetIds());
            guarded->startShutdown();
        }
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
}

void CurrentSceneStoryboardCoordinator::setEditorWindow(CurrentSceneStoryboardWindow *window)
{
    m_editorWindow = window;
}

bool CurrentSceneStoryboardCoordinator::isWorkerThreadRunning() const
{
    return m_workerThread && m_workerThread->isRunning();
}

void CurrentSceneStoryboardCoordinator::setTtsGateway(CurrentSceneTtsGateway *gateway)
{
    if (gateway == m_ttsGateway)
        return;
    cancelPendingTtsRequests(QStringLiteral("tts-gateway-changed"));
    if (m_ttsGateway)
        m_ttsGateway->disconnect(this);
    m_voices.clear();
    m_voicesErrorCode.clear();
    m_ttsGateway = gateway;
    if (gateway)
        return;
    m_voicesErrorCode = QStringLiteral("TTS_CLIENT_NOT_CONFIGURED");
    if (m_editorWindow)
        m_editorWindow->setVoiceListFailed(m_voicesErrorCode);
}

void CurrentSceneStoryboardCoordinator::cancelPendingTtsRequests(const QString &reason)
{
    const QString voicesRequestId = m_voicesRequestId;
    m_voicesRequestId.clear();
    const QStringList ids = m_requestQueue.takeAll();
    if (m_ttsGateway) {
        if (!voicesRequestId.isEmpty())
            m_ttsGateway->cancel(voicesRequestId);
        for (const QString &id : ids)
            m_ttsGateway->cancel(id);
    }
    m_voicePreviewPlayer->stop();
    traceStoryboardRequestContext(QStringLiteral("tts-pending-requests-cancelled"),
                                  {{QStringLiteral("reason"), reason},
                                   {QStringLiteral("requestCount"), ids.size() + (voicesRequestId.isEmpty() ? 0 : 1)}});
}

QString CurrentSceneStoryboardCoordinator::storyboardRootPath()
{
    const QString cache = UserCacheManager::instance()->currentUserCacheDir();
    return cache.isEmpty() ? QString() : cache + QLatin1String(kStoryboardFolder);
}

QString CurrentSceneStoryboardCoordinator::identityKey() const
{
    QString team = SettingsDataManager::Instance()->getCurrentTeamId();
    if (team.isEmpty())
        team = QStringLiteral("0");
    return storyboardRootPath() + QLatin1Char('|') + team;
}

void CurrentSceneStoryboardCoordinator::onCurrentTeamChanged()
{
    m_runIdentityKey = identityKey();
}

void CurrentSceneStoryboardCoordinator::traceStoryboardRequestContext(const QString &event,
                                                                      const QVariantMap &fields) const
{
    CurrentSceneAutoRecordTraceContext context;
    context.runId = m_activeRunId;
    context.sceneId = m_editorSnapshot.sceneId;
    QVariantMap line = fields;
    line.insert(QStringLiteral("contextHash"),
                QString::fromLatin1(QCryptographicHash::hash(m_runIdentityKey.toUtf8(), QCryptographicHash::Sha256).toHex()));
    line.insert(QStringLiteral("teamId"),
                m_activeRunId.isEmpty() ? SettingsDataManager::Instance()->getCurrentTeamId() : m_runTeamId);
    CurrentSceneAutoRecordTrace::info(event, context, line);
}

// ---- the scene snapshot

QSize CurrentSceneStoryboardCoordinator::storyboardOutputSize()
{
    const SettingsDataManager *settings = SettingsDataManager::Instance();
    const QSize size = settings->getUserResolutionType() == 1 ? QSize(1920, 1080) : QSize(1280, 720);
    return settings->isViewPortrait() ? size.transposed() : size;
}

int CurrentSceneStoryboardCoordinator::currentSourceIndex(const ChannelData &channel)
{
    for (int i = 0; i < channel.sources.size(); ++i) {
        if (channel.sources.at(i).sourceId == channel.sourceSel)
            return i;
    }
    bool ok = false;
    const int position = channel.sourceSel.toInt(&ok, 10);
    return ok && position >= 0 && position < channel.sources.size() ? position : -1;
}

QString CurrentSceneStoryboardCoordinator::sourceThumbnailPath(const SourceData &source, const QString &language)
{
    QStringList candidates;
    if (!source.contentFolder.isEmpty()) {
        candidates << source.contentFolder + QStringLiteral("/Thumbnail1.png") << source.contentFolder + QStringLiteral("/Page1.png");
        if (!source.md5.isEmpty())
            candidates << source.contentFolder + QLatin1Char('/') + source.md5 + QStringLiteral(".png");
    }
    if (!source.description.isEmpty())
        candidates << source.description;
    for (const QString &candidate : candidates) {
        if (isReadableImage(candidate))
            return candidate;
    }
    const bool audio = source.type == 4;
    if (!audio && source.type != 3)
        return QString();
    const bool neverLost = (audio && source.fileType == 13) || (!audio && source.fileType == 14);
    const bool lost = !neverLost && !QFileInfo::exists(source.description);
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    return QStringLiteral(":/res/resources/newui/spec/%1%2_%3.png")
        .arg(audio ? QStringLiteral("audio") : QStringLiteral("video"), lost ? QStringLiteral("_lost") : QString(),
             chinese ? QStringLiteral("cn") : QStringLiteral("en"));
}

QStringList CurrentSceneStoryboardCoordinator::documentPageThumbnailPaths(const SourceData &source)
{
    if (source.pageCount <= 0)
        return {};
    // One listing of the folder instead of two look-ups a page.
    const QStringList names = source.contentFolder.isEmpty() ? QStringList() : QDir(source.contentFolder).entryList(QDir::Files);
    const QSet<QString> present(names.cbegin(), names.cend());
    QStringList pages;
    for (int n = 1; n <= source.pageCount; ++n) {
        QString found;
        for (const QString &pattern : {QStringLiteral("Thumbnail%1.png"), QStringLiteral("Page%1.png")}) {
            if (present.contains(pattern.arg(n))) {
                found = source.contentFolder + QLatin1Char('/') + pattern.arg(n);
                break;
            }
        }
        pages << found;
    }
    return pages;
}

bool CurrentSceneStoryboardCoordinator::buildSceneSnapshot(CurrentSceneStoryboardSnapshot &snapshot,
                                                           CurrentSceneStoryboardDocument &document)
{
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    const QString sceneId = model->getCurrentSceneId();
    SceneData scene;
    if (sceneId.isEmpty() || !model->getSceneData(sceneId, scene))
        return false;
    CurrentSceneStoryboardSnapshot built;
    built.sceneId = scene.sceneId;
    built.sceneName = scene.name;
    built.outputSize = storyboardOutputSize();
    const QString language = SettingsDataManager::Instance()->getLanguage();
    BridgeConnector *hub = BridgeConnector::getInstance();
    for (const ChannelData &area : scene.channels) {
        CurrentSceneStoryboardChannel channel;
        channel.channelId = area.channelId;
        channel.name = area.name;
        channel.channelType = area.type;
        channel.visible = area.visible;
        const int current = currentSourceIndex(area);
        for (int i = 0; i < area.sources.size(); ++i) {
            const SourceData &source = area.sources.at(i);
            emit hub->signalRequestSourceThumb(area.channelId, source.sourceId);
            CurrentSceneSourceOption option;
            option.sourceId = source.sourceId;
            option.name = source.name;
            option.ext = source.ext;
            option.thumbnailResourcePath = sourceThumbnailPath(source, language);
            option.thumbnail = m_thumbnailCache.value(source.sourceId);
            option.pageThumbnailPaths = documentPageThumbnailPaths(source);
            option.sourceType = source.type;
            option.pageCount = source.pageCount;
            if (m_knownSourceDurations.value(source.sourceId) <= 0)
                enqueueDurationProbe(source.sourceId, source.type, source.description);
            option.durationMs = m_knownSourceDurations.value(source.sourceId);
            option.speed = playbackSpeedOf(source.avsettings.speed);
            option.loopPlay = source.avsettings.loopPlay;
            channel.sources << option;
            if (!area.sourceSel.isEmpty() && i == current) {
                channel.currentSourceId = source.sourceId;
                if (source.pageCount > 0)
                    channel.currentPageNum = std::max(1, source.currentPage);
            }
        }
        built.channels << channel;
    }

    CurrentSceneStoryboardDocument started;
    started.sceneId = built.sceneId;
    started.sceneSnapshot = built;
    CurrentSceneStoryboardRow row;
    row.rowId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    row.postPauseMs = 0;
    for (const CurrentSceneStoryboardChannel &channel : built.channels) {
        CurrentSceneStoryboardChannelState state{channel.channelId, channel.channelType, channel.visible, QString(),
                                                 std::nullopt};
        if (channel.visible && !channel.currentSourceId.isEmpty()) {
            state.sourceId = channel.currentSourceId;
            state.pageNum = channel.currentPageNum;
        }
        row.channelStates << state;
    }
    started.rows << row;
    snapshot = built;
    document = started;
    return true;
}

void CurrentSceneStoryboardCoordinator::onSourceThumbnailUpdated(const QString &sourceId, const QImage &image)
{
    if (sourceId.isEmpty() || image.isNull())
        return;
    const QImage scaled = image.scaled(kThumbnailBounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_thumbnailCache.insert(sourceId, scaled);
    for (CurrentSceneStoryboardChannel &channel : m_editorSnapshot.channels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                option.thumbnail = scaled;
        }
    }
    if (m_editorWindow && m_editorWindow->isVisible())
        m_editorWindow->updateSourceThumbnail(sourceId, scaled);
}

// ---- the draft

void CurrentSceneStoryboardCoordinator::scheduleAutosave(const CurrentSceneStoryboardDocument &document)
{
    if (document.sceneId.isEmpty())
        return;
    m_editorDocument = document;
    m_draftDirty = true;
    m_autosaveTimer->start();
}

bool CurrentSceneStoryboardCoordinator::saveDraft(const CurrentSceneStoryboardDocument &document, bool keepPending)
{
    if (document.sceneId.isEmpty())
        return false;
    m_autosaveTimer->stop();
    QElapsedTimer stopwatch;
    stopwatch.start();
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = document.sceneId;
    const int rowCount = document.rows.size();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-save-started"), context, {{QStringLiteral("rowCount"), rowCount}});
    const CurrentSceneStoryboardDraftSaveResult saved =
        CurrentSceneStoryboardStore(storyboardRootPath()).saveDraft(document, QDateTime::currentDateTime());
    if (saved.success) {
        m_draftDirty = false;
        m_draftSaveFailed = false;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-save-succeeded"), context,
                                          {{QStringLiteral("rowCount"), rowCount},
                                           {QStringLiteral("elapsedMs"), stopwatch.elapsed()}});
        return true;
    }
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("draft-save-failed"), context,
                                         {{QStringLiteral("reason"), saved.errorCode},
                                          {QStringLiteral("elapsedMs"), stopwatch.elapsed()}});
    if (keepPending) {
        m_editorDocument = document;
        m_draftDirty = true;
    }
    // One tip a streak of failures, and only while the editor is there to retry from.
    if (m_editorWindow && !m_draftSaveFailed) {
        emit BridgeConnector::getInstance()->signal_showTipMsg(
            QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "Autosave failed. Try again later."));
        m_draftSaveFailed = true;
    }
    return false;
}

// ---- media lengths

void CurrentSceneStoryboardCoordinator::applyProbedDuration(const QString &sourceId, qint64 durationMs)
{
    if (sourceId.isEmpty() || durationMs <= 0)
        return;
    m_knownSourceDurations.insert(sourceId, durationMs);
    for (CurrentSceneStoryboardChannel &channel : m_editorSnapshot.channels) {
        for (CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                option.durationMs = durationMs;
        }
    }
    if (m_editorWindow && m_editorWindow->isVisible())
        m_editorWindow->setSourceDuration(sourceId, durationMs);
}

void CurrentSceneStoryboardCoordinator::enqueueDurationProbe(const QString &sourceId, int sourceType,
                                                             const QString &location)
{
    if (sourceId.isEmpty() || location.isEmpty() || !isTimedMediaSourceType(sourceType))
        return;
    if (m_knownSourceDurations.value(sourceId) > 0 || m_activeDurationProbes.contains(sourceId)
        || m_queuedDurationProbeIds.contains(sourceId))
        return;
    m_durationProbeQueue.append({sourceId, location});
    m_queuedDurationProbeIds.insert(sourceId);
    startDurationProbe();
}

void CurrentSceneStoryboardCoordinator::startDurationProbe()
{
    while (m_activeDurationProbes.size() < kMaximumDurationProbes && !m_durationProbeQueue.isEmpty()) {
        const DurationProbeRequest request = m_durationProbeQueue.takeFirst();
        m_queuedDurationProbeIds.remove(request.sourceId);
        if (m_knownSourceDurations.value(request.sourceId) > 0 || m_activeDurationProbes.contains(request.sourceId))
            continue;
        auto *player = new QtAVBackPlayer(this, QVariantHash());
        player->setUsePcmPlayer(false);
        player->enableAudio(false);
        player->setInterruptOnTimeout(true);
        player->setInterruptTimeout(kDurationProbeTimeoutMs);
        QVariantHash options{{QStringLiteral("protocol_whitelist"), QLatin1String(kProbeProtocols)}};
        const QString scheme = request.location.section(QLatin1Char(':'), 0, 0).toLower();
        if (request.location.contains(QLatin1String("://")) && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            const QVariantHash network = durationProbePlayerOptions();
            for (auto it = network.cbegin(); it != network.cend(); ++it)
                options.insert(it.key(), it.value());
            // FFmpeg 5.1 has no "stimeout" for http: its read time-out, in microseconds.
            options.insert(QStringLiteral("rw_timeout"), QString::number(qint64(kDurationProbeTimeoutMs) * 1000));
        }
        player->setOptionsForFormat(options);
        m_activeDurationProbes.insert(request.sourceId, player);

        CurrentSceneAutoRecordTraceContext context;
        context.sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        context.sceneId = m_editorSnapshot.sceneId;
        context.sourceId = request.sourceId;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probe-start"), context,
                                          {{QStringLiteral("timeoutMs"), kDurationProbeTimeoutMs}});
        const QString id = request.sourceId;
        connect(player, &QObject::destroyed, player, [context] {
            CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probe-destroyed"), context);
        }, Qt::DirectConnection);
        connect(player, &QtAV::AVPlayer::durationChanged, this, [this, id, player, context](qint64 ms) {
            if (m_activeDurationProbes.value(id) != player || ms <= 0)
                return;
            CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probe-succeeded"), context,
                                              {{QStringLiteral("durationMs"), ms}});
            applyProbedDuration(id, ms);
            finishDurationProbe(id, player);
        });
        connect(player, &QtAV::AVPlayer::error, this, [this, id, player, context](const QtAV::AVError &error) {
            CurrentSceneAutoRecordTrace::warning(QStringLiteral("duration-probe-failed"), context,
                                                 {{QStringLiteral("backendError"), int(error.error())},
                                                  {QStringLiteral("ffmpegError"), error.ffmpegErrorCode()}});
            finishDurationProbe(id, player);
        });
        QTimer::singleShot(kDurationProbeTimeoutMs, player, [this, id, player, context] {
            CurrentSceneAutoRecordTrace::warning(QStringLiteral("duration-probe-timeout"), context);
            finishDurationProbe(id, player);
        });
        player->setFile(request.location);
        player->load();
    }
}

void CurrentSceneStoryboardCoordinator::finishDurationProbe(const QString &sourceId, QtAVBackPlayer *player)
{
    if (!player || m_activeDurationProbes.value(sourceId) != player)
        return;
    m_activeDurationProbes.remove(sourceId);
    player->disconnect(this);
    player->stop();
    player->deleteLater();
    QTimer::singleShot(0, this, [this] { startDurationProbe(); });
}

void CurrentSceneStoryboardCoordinator::cancelDurationProbes()
{
    const int count = m_durationProbeQueue.size() + m_activeDurationProbes.size();
    if (count > 0) {
        CurrentSceneAutoRecordTraceContext context;
        context.sceneId = m_editorSnapshot.sceneId;
        CurrentSceneAutoRecordTrace::info(QStringLiteral("duration-probes-cancelled"), context,
                                          {{QStringLiteral("requestCount"), count}});
    }
    m_durationProbeQueue.clear();
    m_queuedDurationProbeIds.clear();
    const QList<QPointer<QtAVBackPlayer>> players = m_activeDurationProbes.values();
    m_activeDurationProbes.clear();
    for (const QPointer<QtAVBackPlayer> &player : players) {
        if (!player)
            continue;
        player->disconnect(this);
        player->stop();
        player->deleteLater();
    }
}

QList<int> CurrentSceneStoryboardCoordinator::collectArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                                                       const CurrentSceneStoryboardSnapshot &snapshot) const
{
    QHash<QString, const CurrentSceneStoryboardChannel *> channels;
    for (const CurrentSceneStoryboardChannel &channel : snapshot.channels)
        channels.insert(channel.channelId, &channel);
    CurrentNarrationAssetStore assets(storyboardRootPath());
    const auto areaIssue = [&channels, &snapshot](const CurrentSceneStoryboardRow &row) {
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            const CurrentSceneStoryboardChannel *channel = channels.value(state.channelId);
            if (!channel || channel->channelType != state.channelType)
                return true;
            if (!state.visible || state.sourceId.isEmpty())
                continue;
            const CurrentSceneSourceOption *option =
                CurrentSceneAutoRecordScriptCheck::findSourceOption(snapshot, state.channelId, state.sourceId);
            if (!option)
                return true;
            const int page = state.pageNum.value_or(0);
            if (option->pageCount > 0 && (page < 1 || page > option->pageCount))
                return true;
        }
        return false;
    };
    const bool checkVoices = !m_voices.isEmpty() && m_voicesErrorCode.isEmpty();
    QList<int> issues;
    for (int r = 0; r < document.rows.size(); ++r) {
        const CurrentSceneStoryboardRow &row = document.rows.at(r);
        const CurrentSceneNarrationDraft &narration = row.narrationDraft;
        bool issue = areaIssue(row);
        if (!issue && checkVoices && !narration.voiceId.isEmpty() && !narration.voiceId.startsWith(QLatin1String("custom:")))
            issue = std::none_of(m_voices.cbegin(), m_voices.cend(),
                                 [&narration](const CurrentSceneTtsVoice &v) { return v.voiceId == narration.voiceId; });
        if (!issue && !narration.assetId.isEmpty()) {
            const CurrentNarrationAssetStoreResult found = assets.findByAssetId(narration.assetId);
            issue = !found.success || found.asset.generationKey != narration.generationKey
                || found.asset.voiceId != narration.voiceId;
        }
        if (issue)
            issues << r;
    }
    return issues;
}

bool CurrentSceneStoryboardCoordinator::hasArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                                             const CurrentSceneStoryboardSnapshot &snapshot) const
{
    return !collectArrangementIssues(document, snapshot).isEmpty();
}
