// Every source, page, voice or status change in the storyboard editor builds
// the whole table again on the interface thread. A storyboard of 100 rows over
// 6 content areas (6 sources each, thumbnails rendered) against the same at 10
// rows, in the same run: the rebuild is one pass over the rows, so the ratio is
// about 10; a markedly higher one means a row's build grew with the table.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"

#include <QApplication>
#include <QImage>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace {

// These counts also stand behind the pair's registered name and the column check at the end of
// rebuild(), so they change together.
const int kAreas = 6;
const int kSources = 6;

// Builds the same 36 sources at every call, so both benchmarks differ only in their number of
// rows.
CurrentSceneStoryboardSnapshot sixAreas()
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = QStringLiteral("scene");
    snapshot.sceneName = QStringLiteral("Lesson");
    for (int c = 0; c < kAreas; ++c) {
        CurrentSceneStoryboardChannel channel;
        channel.channelId = QStringLiteral("area-%1").arg(c);
        channel.name = QStringLiteral("Area %1").arg(c);
        channel.channelType = c == 0 ? 0 : 3;
        for (int s = 0; s < kSources; ++s) {
            CurrentSceneSourceOption source;
            source.sourceId = QStringLiteral("source-%1-%2").arg(c).arg(s);
            source.name = source.sourceId;
            // Odd sources have a duration of 60000 ms and no pages, even ones 12 pages and no
            // duration, so both kinds of cell get built.
            source.sourceType = s % 2 ? 3 : 6;
            source.durationMs = s % 2 ? 60000 : 0;
            source.pageCount = s % 2 ? 0 : 12;
            source.thumbnail = QImage(320, 180, QImage::Format_ARGB32_Premultiplied);
            // The hue runs from 0 to 350 (area 5, source 5: 300 + 50) and the source's part stays
            // below 60, so no two thumbnails share a colour.
            source.thumbnail.fill(QColor::fromHsv((c * 60 + s * 10) % 360, 160, 200));
            channel.sources.append(source);
        }
        snapshot.channels.append(channel);
    }
    return snapshot;
}

// The document carries a copy of the snapshot it was made from, and each row has one state for
// every area, in the snapshot's order.
CurrentSceneStoryboardDocument storyboardOf(const CurrentSceneStoryboardSnapshot &snapshot, int rows)
{
    CurrentSceneStoryboardDocument document;
    document.sceneId = snapshot.sceneId;
    document.sceneSnapshot = snapshot;
    for (int r = 0; r < rows; ++r) {
        CurrentSceneStoryboardRow row;
        row.rowId = QStringLiteral("row-%1").arg(r);
        row.postPauseMs = 500;
        for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
            // Rows step through the sources and begin again after six: row 7 shows source 1 in
            // every area. Each area must hold at least kSources sources for the index to be valid.
            const CurrentSceneSourceOption &source = channel.sources.at(r % kSources);
            // Only a source with pages gets a page number, so even rows carry page 2 and odd rows
            // none.
            row.channelStates.append({channel.channelId, channel.channelType, true, source.sourceId,
                                      source.pageCount > 0 ? std::optional<int>(2) : std::nullopt});
        }
        row.narrationDraft.text = QStringLiteral("Narration of segment %1").arg(r);
        row.narrationDraft.voiceId = QStringLiteral("voice");
        document.rows.append(row);
    }
    return document;
}

void rebuild(benchmark::State &state, int rows)
{
    const CurrentSceneStoryboardSnapshot snapshot = sixAreas();
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(snapshot, storyboardOf(snapshot, rows));
    CurrentSceneTtsVoice voice;
    voice.voiceId = QStringLiteral("voice");
    voice.name = QStringLiteral("Voice");
    window.setVoices({voice});
    window.show();
    // Handles what show() and the loading posted before the timed loop starts, so the first
    // iteration does not pay for it.
    QApplication::processEvents();
    for (auto _ : state) {
        window.rebuildTable();
        // The old cells go with the deferred deletes of this turn.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("storyboardTable"));
    // Checked once after timing, so that a rebuild that left the table short cannot pass as a fast
    // one: 100 rows over 6 areas must give 101 table rows and 9 columns.
    BenchRatio::check(table && table->rowCount() == rows + 1 && table->columnCount() == kAreas + 3,
                      QStringLiteral("the %1-row table has every row and column").arg(rows));
}

void BM_Rebuild100Rows(benchmark::State &state)
{
    rebuild(state, 100);
}

void BM_Rebuild10Rows(benchmark::State &state)
{
    rebuild(state, 10);
}

BENCHMARK(BM_Rebuild100Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild10Rows)->Unit(benchmark::kMillisecond);

bool registerPairs()
{
    BenchRatio::setApplicationFactory(benchWidgetApplication);
    // The two names must match the BENCHMARK functions above. The limit of 12 leaves some room
    // over the expected 10.
    BenchRatio::registerPair(QStringLiteral("storyboard table rebuild of 100 rows vs 10 rows, 6 areas of 6 sources"),
                             QStringLiteral("BM_Rebuild100Rows"), QStringLiteral("BM_Rebuild10Rows"),
                             BenchRatio::atMost(12.0, BenchRatio::Kind::Time));
    return true;
}

// Its initialiser does the registering during static initialisation, after the BENCHMARK lines
// above, as definitions in one file are initialised in order.
const bool registered = registerPairs();

} // namespace
