// Compiling the largest storyboard a scene allows (6 content areas of 100
// sources) at 500 rows against the same at 100 rows, in the same run. The
// compile is one pass over the rows, so the ratio is about 5; a markedly
// higher one means a look-up grew with the storyboard (a quadratic search).
//
// Every row shows the last source of each area, the far end of the per-area
// search, and narrates with a stored asset. Captions are left off there and
// weighed on their own: the longest narration the store takes (300 Chinese
// characters, each timed) against one of 150, both too long for one caption.
// Their search stops at a width cut-off, so the ratio is about 2.1; far more
// means the search grew with the text. One of 30 characters fits one caption
// and is measured once without a search: against it the longest one is ten
// times the measuring plus its search, about 12.5. Each pair runs in
// alternating rounds.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCompiler.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleCues.h"
#include "platform/FontSubstitutes.h"

#include <benchmark/benchmark.h>

namespace {

const int kChannels = 6;
const int kSources = 100;

CurrentSceneStoryboardSnapshot largestScene()
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = QStringLiteral("scene");
    for (int c = 0; c < kChannels; ++c) {
        CurrentSceneStoryboardChannel channel;
        channel.channelId = QStringLiteral("channel-%1").arg(c);
        channel.channelType = c == 0 ? 0 : 3;
        for (int s = 0; s < kSources; ++s) {
            CurrentSceneSourceOption source;
            source.sourceId = QStringLiteral("source-%1-%2").arg(c).arg(s);
            source.sourceType = s % 2 ? 3 : 6;
            source.durationMs = s % 2 ? 60000 : 0;
            source.speed = 1.25;
            source.pageCount = s % 2 ? 0 : 24;
            channel.sources.append(source);
        }
        snapshot.channels.append(channel);
    }
    return snapshot;
}

struct Storyboard
{
    explicit Storyboard(int rows)
    {
        current = largestScene();
        document.sceneId = current.sceneId;
        document.sceneSnapshot = current;
        for (int r = 0; r < rows; ++r) {
            CurrentNarrationAssetRecord asset;
            asset.assetId = QStringLiteral("%1").arg(r, 64, 16, QLatin1Char('0'));
            asset.voiceId = QStringLiteral("voice");
            asset.generationKey = QStringLiteral("key-%1").arg(r);
            asset.durationMs = 30000 + r;
            asset.ready = true;
            assets.insert(asset.assetId, asset);

            CurrentSceneStoryboardRow row;
            row.rowId = QStringLiteral("row-%1").arg(r);
            row.postPauseMs = 500;
            for (const CurrentSceneStoryboardChannel &channel : qAsConst(current.channels)) {
                const CurrentSceneSourceOption &last = channel.sources.constLast();
                row.channelStates.append({channel.channelId, channel.channelType, true, last.sourceId,
                                          last.pageCount > 0 ? std::optional<int>(3) : std::nullopt});
            }
            row.narrationDraft.text = QStringLiteral("Narration of row %1").arg(r);
            row.narrationDraft.voiceId = asset.voiceId;
            row.narrationDraft.assetId = asset.assetId;
            row.narrationDraft.assetDurationMs = asset.durationMs;
            row.narrationDraft.generationKey = asset.generationKey;
            document.rows.append(row);
        }
    }

    CurrentSceneStoryboardSnapshot current;
    CurrentSceneStoryboardDocument document;
    QHash<QString, CurrentNarrationAssetRecord> assets;
};

void compile(benchmark::State &state, int rows)
{
    const Storyboard storyboard(rows);
    const auto goOn = [] { return true; };
    for (auto _ : state) {
        const CurrentSceneStoryboardCompileResult result =
            compileCurrentSceneStoryboard(storyboard.document, storyboard.current, storyboard.assets, goOn);
        benchmark::DoNotOptimize(result.success);
    }
    const CurrentSceneStoryboardCompileResult check =
        compileCurrentSceneStoryboard(storyboard.document, storyboard.current, storyboard.assets, goOn);
    BenchRatio::check(check.success && check.script.runtimeScript.segments.size() == rows,
                      QStringLiteral("the %1-row storyboard compiles (%2)").arg(rows).arg(check.errorCode));
}

void BM_Compile500Rows(benchmark::State &state)
{
    compile(state, 500);
}

void BM_Compile100Rows(benchmark::State &state)
{
    compile(state, 100);
}

// A narration of `characters` Chinese characters, a comma after every 15th
// and a full stop at the end, timed character by character.
CurrentSceneSubtitleUnit narration(int characters)
{
    CurrentSceneSubtitleUnit unit;
    qint64 at = 0;
    for (int i = 0; i < characters; ++i) {
        const QString character(QChar(0x4E00 + (i * 37) % 2000));
        unit.text += character;
        std::decay_t<decltype(unit.words.first())> word;
        word.text = character;
        word.startMs = at;
        word.endMs = at + 220;
        unit.words.append(word);
        at += 250;
        if ((i + 1) % 15 == 0 && i + 1 < characters)
            unit.text += QChar(0xFF0C);
    }
    unit.text += QChar(0x3002);
    unit.endMs = at;
    return unit;
}

// Captions of two narrations in alternating rounds, so that the machine's
// load falls on both alike.
InterleavedPair::Times captionTimes(int characters, int referenceCharacters)
{
    FontSubstitutes::install();   // the caption font as the studio draws it
    const QList<CurrentSceneSubtitleUnit> units{narration(characters)};
    const QList<CurrentSceneSubtitleUnit> referenceUnits{narration(referenceCharacters)};
    const QSize output(1920, 1080);
    int cues = 0;
    const auto nothing = [] {};
    const InterleavedPair::Times times = InterleavedPair::measure(
        60, 4, nothing, [&] { cues += buildSubtitleCues(units, output).size(); }, nothing,
        [&] { cues += buildSubtitleCues(referenceUnits, output).size(); });
    benchmark::DoNotOptimize(cues);
    for (int length : {characters, referenceCharacters})
        BenchRatio::check(!buildSubtitleCues({narration(length)}, output).isEmpty(),
                          QStringLiteral("a narration of %1 characters has captions").arg(length));
    return times;
}

InterleavedPair::Times longestAgainstHalf()
{
    return captionTimes(300, 150);
}

InterleavedPair::Times longestAgainstShort()
{
    return captionTimes(300, 30);
}

BENCHMARK(BM_Compile500Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile100Rows)->Unit(benchmark::kMillisecond);

bool registerPairs()
{
    // Captions are measured in the caption font.
    BenchRatio::setApplicationFactory(benchGuiApplication);
    BenchRatio::registerPair(QStringLiteral("storyboard compile of 500 rows vs 100 rows, 6 areas of 100 sources"),
                             QStringLiteral("BM_Compile500Rows"), QStringLiteral("BM_Compile100Rows"),
                             BenchRatio::atMost(7.0, BenchRatio::Kind::Time));
    InterleavedPair::registerSides("BM_Captions300Against150", "BM_Captions150Characters", longestAgainstHalf);
    InterleavedPair::registerSides("BM_Captions300Against30", "BM_Captions30Characters", longestAgainstShort);
    BenchRatio::registerPair(QStringLiteral("captions of a 300-character narration vs a 150-character one"),
                             QStringLiteral("BM_Captions300Against150/iterations:1/manual_time"),
                             QStringLiteral("BM_Captions150Characters/iterations:1/manual_time"),
                             BenchRatio::atMost(2.75, BenchRatio::Kind::Time));
    // Ten times the text, measured once, and the search.
    BenchRatio::registerPair(QStringLiteral("captions of a 300-character narration vs a 30-character one"),
                             QStringLiteral("BM_Captions300Against30/iterations:1/manual_time"),
                             QStringLiteral("BM_Captions30Characters/iterations:1/manual_time"),
                             BenchRatio::atMost(17.0, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
