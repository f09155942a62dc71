/*
 * Fixed storyboard data and small file helpers for tests that save, load and compare. document
 * gives a two-row storyboard, and script wraps that same document with the two runtime segments
 * that go with its rows, so ids, sources and pages have to be changed in both together. assetId
 * and manifestEntry make store entries without any audio, while writeBytes and readBytes put raw
 * content on disk and fetch it back.
 */
#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QString>

// Storyboards and files the store tests share.
namespace StoryboardSamples {

// Two content areas (a camera and a document), two rows: the first narrated
// with a generated asset and a page, the second hidden and without duration.
inline CurrentSceneStoryboardDocument document(const QString &sceneId)
{
    CurrentSceneStoryboardDocument document;
    document.sceneId = sceneId;
    document.sceneSnapshot.sceneId = sceneId;
    document.sceneSnapshot.outputSize = QSize(1920, 1080);
    CurrentSceneStoryboardChannel camera;
    camera.channelId = QStringLiteral("c1");
    camera.channelType = 0;
    CurrentSceneStoryboardChannel slides;
    slides.channelId = QStringLiteral("c2");
    slides.channelType = 3;
    document.sceneSnapshot.channels = {camera, slides};

    CurrentSceneStoryboardRow first;
    first.rowId = QStringLiteral("r1");
    first.durationMode = CurrentSceneStoryboardDurationMode::Manual;
    first.durationMs = 4000;
    first.postPauseMs = 500;
    // A row names both channels in the snapshot's order; the camera has no page, so it gets
    // nullopt, while the deck shows page 2.
    first.channelStates = {{QStringLiteral("c1"), 0, true, QStringLiteral("cam"), std::nullopt},
                           {QStringLiteral("c2"), 3, true, QStringLiteral("deck"), 2}};
    first.narrationDraft.text = QStringLiteral("Hello there");
    first.narrationDraft.voiceId = QStringLiteral("v1");
    first.narrationDraft.lastKnownVoiceDisplayName = QStringLiteral("Voice one");
    // Sixty-four characters, the length of a SHA-256 digest in hex. The script refers to the same
    // id, in its assetRefs and in its narration.
    first.narrationDraft.assetId = QString(64, QLatin1Char('a'));
    first.narrationDraft.assetDurationMs = 1800;
    first.narrationDraft.generationKey = QString(64, QLatin1Char('b'));
    // Duration, mode and narration keep their defaults here, so the sample also covers fields that
    // were not set.
    CurrentSceneStoryboardRow second;
    second.rowId = QStringLiteral("r2");
    second.channelStates = {{QStringLiteral("c1"), 0, false, QString(), std::nullopt},
                            {QStringLiteral("c2"), 3, true, QStringLiteral("deck"), 5}};
    document.rows = {first, second};
    return document;
}

inline CurrentSceneStoryboardScript script(const QString &sceneId)
{
    CurrentSceneStoryboardScript script;
    script.schemaVersion = 2;
    script.sceneId = sceneId;
    // The version spells out createdAt to the millisecond: S1 gives S1_20240501_093012_045.
    script.scriptVersion = sceneId + QStringLiteral("_20240501_093012_045");
    script.createdAt = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 12, 45));
    script.assetRefs = QStringList{QString(64, QLatin1Char('a'))};
    script.storyboard = document(sceneId);
    CurrentSceneRuntimeSegment first;
    first.segmentId = QStringLiteral("r1");
    first.index = 0;
    first.durationMs = 4000;
    first.channelStates = {{QStringLiteral("c1"), 0, true, QStringLiteral("cam"), std::nullopt},
                           {QStringLiteral("c2"), 3, true, QStringLiteral("deck"), 2}};
    CurrentSceneRuntimeNarration narration;
    narration.assetId = QString(64, QLatin1Char('a'));
    narration.durationMs = 1800;
    narration.volume = 0.5;
    narration.subtitleMode = CurrentSceneSubtitleMode::Required;
    // The cues meet at 900 and end at 1800, the length of the narration.
    narration.subtitleCues = {{QStringLiteral("Hello"), 0, 900}, {QStringLiteral("there"), 900, 1800}};
    first.narration = narration;
    CurrentSceneRuntimeSegment second;
    second.segmentId = QStringLiteral("r2");
    second.index = 1;
    second.durationMs = 3000;
    second.channelStates = {{QStringLiteral("c1"), 0, false, QString(), std::nullopt},
                            {QStringLiteral("c2"), 3, true, QStringLiteral("deck"), 5}};
    script.runtimeScript.segments = {first, second};
    // 4000 and 3000 from the two segments; the first row's pause of 500 is not in the sum.
    script.runtimeScript.plannedContentDurationMs = 7000;
    return script;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write and the -1 of a failed one both differ from the size, so either gives false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    // A missing file and an empty one look the same to the caller.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A well-formed asset id made from a seed.
inline QString assetId(const char *seed)
{
    return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex());
}

// A manifest entry as the store writes it, its subtitles required.
inline QJsonObject manifestEntry(const QString &id)
{
    // Both digests come from fixed seeds, so two entries differ just in the id and the file names
    // made from it.
    return QJsonObject{{"assetId", id},
                       {"generationKey", assetId("g")},
                       {"providerContractVersion", "company-ai-tts-v1"},
                       {"voiceId", "v1"},
                       {"audioFormat", "mp3"},
                       {"parametersDigest", assetId("p")},
                       {"createdAt", "2026-03-01T08:15:30.125Z"},
                       {"durationMs", 900},
                       {"bitRate", 64000},
                       {"byteSize", 4},
                       {"fileName", id + ".mp3"},
                       {"timingFileName", id + ".timing.json"},
                       {"subtitleMode", "required"},
                       {"status", "ready"}};
}

} // namespace StoryboardSamples
