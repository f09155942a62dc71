/*
 * Turns live channel and source data into the plain values of a storyboard snapshot, and checks a
 * stored storyboard document against such a snapshot. The builders copy fields and look for
 * pictures on disk; they keep no state between calls. The check walks the rows and tests areas,
 * sources and pages first, then the voice, then the stored narration audio. A row is reported at
 * its first failed test, so the result holds each bad row once.
 */
#include "CurrentSceneSnapshotRules.h"

#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordScriptCheck.h"

#include "studiodesk/RecordingFormat.h"
#include "studiodesk/SceneData.h"
#include "SettingsDataManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace {

bool isReadableImage(const QString &path)
{
    // A reader is dear to make: most candidates are not there at all.
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    // The format is taken from the file's bytes, so a picture with the wrong extension still
    // counts as readable.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

} // namespace

double storyboardPlaybackSpeed(const QString &text)
{
    const double speed = text.toDouble();
    return speed > 0 ? speed : 1.0;
}

CurrentSceneSourceOption baseSourceOption(const SourceData &source, qint64 durationMs)
{
    CurrentSceneSourceOption option;
    option.sourceId = source.sourceId;
    option.name = source.name;
    option.ext = source.ext;
    option.sourceType = source.type;
    option.pageCount = source.pageCount;
    option.durationMs = durationMs;
    option.speed = storyboardPlaybackSpeed(source.avsettings.speed);
    option.loopPlay = source.avsettings.loopPlay;
    return option;
}

QSize storyboardOutputSizeFromSettings()
{
    return RecordingFormat::fromSettings(*SettingsDataManager::Instance()).size();
}

CurrentSceneStoryboardChannel snapshotChannelOf(const ChannelData &area)
{
    CurrentSceneStoryboardChannel channel;
    channel.channelId = area.channelId;
    channel.name = area.name;
    channel.channelType = area.type;
    channel.visible = area.visible;
    return channel;
}

int currentSourceIndexOf(const ChannelData &channel)
{
    // Ids are searched through the whole list before the text is tried as a position, so a source
    // whose id happens to be a number is still found by its id.
    for (int i = 0; i < channel.sources.size(); ++i) {
        if (channel.sources.at(i).sourceId == channel.sourceSel)
            return i;
    }
    bool ok = false;
    // With three sources and no matching id, "2" selects the last one and "3" is out of range and
    // gives -1.
    const int position = channel.sourceSel.toInt(&ok, 10);
    return ok && position >= 0 && position < channel.sources.size() ? position : -1;
}

QString sourceThumbnailPathOf(const SourceData &source, const QString &language)
{
    QStringList candidates;
    if (!source.contentFolder.isEmpty()) {
        // The order of the candidates is their priority: the thumbnail, the first page, the
        // picture named by md5, and last the description taken as a file path.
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
    // Only types 4 and 3 have placeholder pictures, audio and video in that order; other types
    // without a readable picture get an empty path.
    const bool audio = source.type == 4;
    if (!audio && source.type != 3)
        return QString();
    // For these two file types the description isn't tested as a file. For the rest a missing
    // file, or an empty description, selects the "_lost" picture.
    const bool neverLost = (audio && source.fileType == 13) || (!audio && source.fileType == 14);
    const bool lost = !neverLost && !QFileInfo::exists(source.description);
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    // A type 4 source whose file is gone gives "audio_lost_cn.png" for "zh-tw" and
    // "audio_lost_en.png" for a language other than the two Chinese codes.
    return QStringLiteral(":/res/resources/newui/spec/%1%2_%3.png")
        .arg(audio ? QStringLiteral("audio") : QStringLiteral("video"), lost ? QStringLiteral("_lost") : QString(),
             chinese ? QStringLiteral("cn") : QStringLiteral("en"));
}

QStringList documentPageThumbnailPathsOf(const SourceData &source)
{
    if (source.pageCount <= 0)
        return {};
    // One listing of the folder instead of two look-ups a page.
    const QStringList names = source.contentFolder.isEmpty() ? QStringList() : QDir(source.contentFolder).entryList(QDir::Files);
    // The folder is listed only when its name is not empty, because an empty QDir path means the
    // current directory.
    const QSet<QString> present(names.cbegin(), names.cend());
    QStringList pages;
    for (int n = 1; n <= source.pageCount; ++n) {
        QString found;
        // Thumbnail is tried before Page for the same number, so it wins when both files exist.
        for (const QString &pattern : {QStringLiteral("Thumbnail%1.png"), QStringLiteral("Page%1.png")}) {
            if (present.contains(pattern.arg(n))) {
                found = source.contentFolder + QLatin1Char('/') + pattern.arg(n);
                break;
            }
        }
        // An empty entry is appended too: page n must stay at index n - 1.
        pages << found;
    }
    return pages;
}

QList<int> collectStoryboardArrangementIssues(const CurrentSceneStoryboardDocument &document,
                                              const CurrentSceneStoryboardSnapshot &snapshot,
                                              const QList<CurrentSceneTtsVoice> &voices, const QString &voicesErrorCode,
                                              const QString &rootPath)
{
    // Holds pointers into snapshot.channels, so the snapshot must stay unchanged while the rows
    // are checked.
    QHash<QString, const CurrentSceneStoryboardChannel *> channels;
    for (const CurrentSceneStoryboardChannel &channel : snapshot.channels)
        channels.insert(channel.channelId, &channel);
    CurrentNarrationAssetStore assets(rootPath);
    const auto areaIssue = [&channels, &snapshot](const CurrentSceneStoryboardRow &row) {
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            const CurrentSceneStoryboardChannel *channel = channels.value(state.channelId);
            // This comes before the visibility test, so even a hidden area makes the row an issue
            // when it is gone or has changed type.
            if (!channel || channel->channelType != state.channelType)
                return true;
            if (!state.visible || state.sourceId.isEmpty())
                continue;
            const CurrentSceneSourceOption *option =
                CurrentSceneAutoRecordScriptCheck::findSourceOption(snapshot, state.channelId, state.sourceId);
            if (!option)
                return true;
            // A missing page number counts as 0 and fails for a paged source. With pageCount 5,
            // pages 1 to 5 pass, while 6 or no page is an issue.
            const int page = state.pageNum.value_or(0);
            if (option->pageCount > 0 && (page < 1 || page > option->pageCount))
                return true;
        }
        return false;
    };
    const bool checkVoices = !voices.isEmpty() && voicesErrorCode.isEmpty();
    QList<int> issues;
    for (int r = 0; r < document.rows.size(); ++r) {
        const CurrentSceneStoryboardRow &row = document.rows.at(r);
        const CurrentSceneNarrationDraft &narration = row.narrationDraft;
        bool issue = areaIssue(row);
        // Voices with the "custom:" prefix are not looked up in the list, so their absence from it
        // is no issue.
        if (!issue && checkVoices && !narration.voiceId.isEmpty() && !narration.voiceId.startsWith(QLatin1String("custom:")))
            issue = std::none_of(voices.cbegin(), voices.cend(),
                                 [&narration](const CurrentSceneTtsVoice &v) { return v.voiceId == narration.voiceId; });
        // The store is asked last and only for rows still without an issue. The asset must also
        // match the draft's key and voice, so audio made for another voice is reported.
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
