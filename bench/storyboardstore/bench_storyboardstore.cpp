// The storyboard files on disk, against references measured in the same run.
//
// Saving a script rebuilds the index from every script of the folder, so a
// save among 200 stored scripts of the scene against one among 20 is about 10
// when the rebuild is linear; far more means a script is read more than once.
//
// The main controller looks a narration asset up on the GUI thread at each
// narrated segment. On a manifest of 1,000 assets the lookup is held against
// a bare read and JSON parse of the same manifest: it adds only the entries'
// checks, the one record asked for and one timing file, so it stays within
// 2.75 times that. The two run in alternating rounds.
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "studiodesk/storyboard/CurrentNarrationAssetFiles.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

const QDateTime kSavedAt(QDate(2024, 5, 1), QTime(9, 30, 12, 45));

QString digest(const QString &seed)
{
    return QString::fromLatin1(QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A recording of 20 narrated rows over four content areas.
CurrentSceneStoryboardScript script(const QString &sceneId)
{
    CurrentSceneStoryboardScript script;
    script.sceneId = sceneId;
    script.storyboard.sceneId = sceneId;
    for (int c = 0; c < 4; ++c) {
        CurrentSceneStoryboardChannel channel;
        channel.channelId = QStringLiteral("channel-%1").arg(c);
        channel.channelType = c;
        script.storyboard.sceneSnapshot.channels.append(channel);
    }
    for (int r = 0; r < 20; ++r) {
        CurrentSceneStoryboardRow row;
        row.rowId = QStringLiteral("row-%1").arg(r);
        row.durationMs = 6000;
        CurrentSceneRuntimeSegment segment;
        segment.segmentId = row.rowId;
        segment.index = r;
        segment.durationMs = 6000;
        for (const CurrentSceneStoryboardChannel &channel : qAsConst(script.storyboard.sceneSnapshot.channels)) {
            row.channelStates.append({channel.channelId, channel.channelType, true, QStringLiteral("source"), 2});
            segment.channelStates.append({channel.channelId, channel.channelType, true, QStringLiteral("source"), 2});
        }
        row.narrationDraft = {QStringLiteral("Narration of row %1, a sentence or two long.").arg(r),
                              QStringLiteral("voice"), QStringLiteral("Voice"), digest(row.rowId), 5000,
                              digest(row.rowId + "key")};
        CurrentSceneRuntimeNarration narration;
        narration.assetId = row.narrationDraft.assetId;
        narration.durationMs = 5000;
        narration.subtitleMode = CurrentSceneSubtitleMode::Required;
        narration.subtitleCues = {{QStringLiteral("Narration of row"), 0, 2500},
                                  {QStringLiteral("a sentence or two long."), 2500, 5000}};
        segment.narration = narration;
        script.assetRefs.append(narration.assetId);
        script.storyboard.rows.append(row);
        script.runtimeScript.segments.append(segment);
    }
    script.runtimeScript.plannedContentDurationMs = 20 * 6000;
    return script;
}

void saveScriptAmong(benchmark::State &state, int stored)
{
    QTemporaryDir dir;
    const CurrentSceneStoryboardStore store(dir.path());
    const CurrentSceneStoryboardScript saved = script(QStringLiteral("scene"));
    for (int i = 0; i < stored; ++i) {
        CurrentSceneStoryboardScript other = saved;
        other.schemaVersion = 2;
        other.scriptVersion = QStringLiteral("scene_%1").arg(i);
        other.createdAt = kSavedAt.addSecs(-i - 1);
        QDir().mkpath(dir.path() + QStringLiteral("/scripts"));
        QFile file(dir.path() + QStringLiteral("/scripts/") + other.scriptVersion + QStringLiteral(".json"));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(storyboardScriptToJson(other, {})).toJson());
    }
    // The same time every run: the file is replaced, the folder keeps its size.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.saveScript(saved, kSavedAt).success);
    const CurrentSceneStoryboardScriptSaveResult check = store.saveScript(saved, kSavedAt);
    const QJsonArray scenes = QJsonDocument::fromJson([&dir] {
                                  QFile index(dir.path() + QStringLiteral("/index.json"));
                                  index.open(QIODevice::ReadOnly);
                                  return index.readAll();
                              }())
                                  .object()
                                  .value(QStringLiteral("scenes"))
                                  .toArray();
    BenchRatio::check(check.success && check.indexUpdated
                          && scenes.at(0).toObject().value(QStringLiteral("versions")).toArray().size() == stored + 1,
                      QStringLiteral("a script saved among %1 is indexed with them (%2)").arg(stored).arg(check.errorCode));
}

void BM_SaveScriptAmong200(benchmark::State &state)
{
    saveScriptAmong(state, 200);
}

void BM_SaveScriptAmong20(benchmark::State &state)
{
    saveScriptAmong(state, 20);
}

// 1,000 stored assets; the one looked up has a narration of 300 characters
// in 10 sentences, timed word by word.
struct StoredAssets
{
    StoredAssets()
    {
        const QString folder = dir.path() + QStringLiteral("/narration-assets");
        QDir().mkpath(folder);
        QJsonArray assets;
        for (int i = 0; i < 1000; ++i) {
            const QString id = digest(QString::number(i));
            assets.append(QJsonObject{{"assetId", id},
                                      {"generationKey", digest(id)},
                                      {"providerContractVersion", "company-ai-tts-v1"},
                                      {"voiceId", "voice"},
                                      {"audioFormat", "mp3"},
                                      {"parametersDigest", digest("parameters")},
                                      {"createdAt", "2026-03-01T08:15:30.125Z"},
                                      {"durationMs", 30000},
                                      {"bitRate", 48000},
                                      {"byteSize", 180000},
                                      {"fileName", id + ".mp3"},
                                      {"timingFileName", id + ".timing.json"},
                                      {"subtitleMode", "required"},
                                      {"status", "ready"}});
        }
        manifestPath = folder + QStringLiteral("/manifest.json");
        write(manifestPath, QJsonDocument(QJsonObject{{"schemaVersion", 3}, {"assets", assets}}).toJson());
        assetId = digest(QStringLiteral("500"));
        write(folder + QLatin1Char('/') + assetId + QStringLiteral(".mp3"), QByteArray(180000, 'a'));
        QList<CurrentSceneSubtitleUnit> units;
        for (int s = 0; s < 10; ++s) {
            CurrentSceneSubtitleUnit unit{QString(), s * 3000, s * 3000 + 2900, {}};
            for (int w = 0; w < 30; ++w) {
                const QString character(QChar(0x4E00 + s * 30 + w));
                unit.text += character;
                unit.words.append({character, unit.startMs + w * 95, unit.startMs + w * 95 + 90});
            }
            units.append(unit);
        }
        write(folder + QLatin1Char('/') + assetId + QStringLiteral(".timing.json"),
              narrationTimingToJson(QStringLiteral("company-ai-tts-sentence-v1"), units));
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    QTemporaryDir dir;
    QString manifestPath;
    QString assetId;
};

// The lookup's two trace lines are built as always and dropped here.
void quietMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The lookup and the bare read in alternating rounds, so that the machine's
// load falls on both alike.
InterleavedPair::Times lookupTimes()
{
    const StoredAssets stored;
    const QtMessageHandler previous = qInstallMessageHandler(&quietMessages);
    CurrentNarrationAssetStoreResult found;
    int entries = 0;
    const auto nothing = [] {};
    const InterleavedPair::Times measured = InterleavedPair::measure(
        40, 4, nothing, [&] { found = CurrentNarrationAssetStore(stored.dir.path()).findByAssetId(stored.assetId); },
        nothing,
        [&] {
            QFile file(stored.manifestPath);
            file.open(QIODevice::ReadOnly);
            entries += QJsonDocument::fromJson(file.readAll()).object().size();
        });
    qInstallMessageHandler(previous);
    benchmark::DoNotOptimize(entries);
    BenchRatio::check(found.success && found.asset.subtitleUnits.size() == 10,
                      QStringLiteral("the asset is found with its timing (%1)").arg(found.errorCode));
    return measured;
}

BENCHMARK(BM_SaveScriptAmong200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScriptAmong20)->Unit(benchmark::kMillisecond);

bool registerPairs()
{
    BenchRatio::registerPair(QStringLiteral("script save among 200 stored scripts vs among 20"),
                             QStringLiteral("BM_SaveScriptAmong200"), QStringLiteral("BM_SaveScriptAmong20"),
                             BenchRatio::atMost(15.0, BenchRatio::Kind::Time));
    InterleavedPair::registerSides("BM_FindByAssetIdOf1000", "BM_ReadManifestOf1000", lookupTimes);
    BenchRatio::registerPair(QStringLiteral("asset lookup in a manifest of 1000 vs reading and parsing it"),
                             QStringLiteral("BM_FindByAssetIdOf1000/iterations:1/manual_time"),
                             QStringLiteral("BM_ReadManifestOf1000/iterations:1/manual_time"),
                             BenchRatio::atMost(2.75, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
