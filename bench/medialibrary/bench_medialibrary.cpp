// The first opening of the media-library picker as the presenter meets it:
// the catalogue starts (its cache of 500 posters is purged by their headers),
// a catalogue of 60 items in six categories is answered, and the picker is
// built and shown with the first category's tiles and posters from the
// cache, all on the main thread; against one frame at 30 fps.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "studiodesk/channelmanager/CustomBorderImageNodeWidget.h"
#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"
#include "studiodesk/medialibrary/MediaLibManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

namespace {

const int kCachedPosters = 500;
const int kCategories = 6;
const int kItemsPerCategory = 10;
const double kFrameSeconds = 1.0 / 30.0;

struct Opening
{
    QString error;
    double seconds = 0;
};

// Runs events until the window is on the display (at most 10 s).
bool waitExposed(QWidget *widget)
{
    QElapsedTimer clock;
    clock.start();
    while (!(widget->windowHandle() && widget->windowHandle()->isExposed()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return widget->windowHandle() && widget->windowHandle()->isExposed();
}

QByteArray answer(const QString &key, const QJsonArray &list)
{
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", QJsonObject{{key, list}}}}).toJson();
}

// Posters of the size the service sends, one file each, as a long use leaves them.
bool writePosters(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QImage poster(192, 108, QImage::Format_RGB32);
    for (int y = 0; y < poster.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(poster.scanLine(y));
        for (int x = 0; x < poster.width(); ++x)
            line[x] = qRgb((x * 5 + y) & 0xff, (y * 3) & 0xff, (x ^ y) & 0xff);
    }
    for (int i = 0; i < kCachedPosters; ++i) {
        if (!poster.save(QStringLiteral("%1/poster%2.png").arg(folder).arg(i), "PNG"))
            return false;
    }
    return true;
}

// Measured once: the catalogue starts once per process.
const Opening &opening()
{
    static const Opening result = [] {
        Opening measured;
        static QTemporaryDir home;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // The catalogue's own requests are refused before they leave.
        qputenv("OCUVI_SERVICE_BASE_URL", "http://example.invalid");
        if (!writePosters(home.path() + QStringLiteral("/Ocuvi/medialibrary/poster"))) {
            measured.error = QStringLiteral("cannot write the cached posters");
            return measured;
        }
        QJsonArray categories;
        QList<QByteArray> contents;
        for (int c = 1; c <= kCategories; ++c) {
            categories.append(QJsonObject{{"id", c}, {"name", QStringLiteral("Category %1").arg(c)}});
            QJsonArray items;
            for (int i = 0; i < kItemsPerCategory; ++i) {
                const int n = (c - 1) * kItemsPerCategory + i;
                items.append(QJsonObject{{"uniqId", n + 1}, {"name", QStringLiteral("Item %1").arg(n)},
                                         {"poster", QStringLiteral("https://cdn.example/poster%1.png").arg(n)},
                                         {"file", QStringLiteral("https://cdn.example/item%1.mp4").arg(n)},
                                         {"classify", c}, {"fileType", n % 3 == 0 ? 2 : 1}});
            }
            contents.append(answer(QStringLiteral("resources"), items));
        }
        const QByteArray categoryAnswer = answer(QStringLiteral("categories"), categories);
        QWidget page;
        page.resize(1280, 720);
        page.show();
        if (!waitExposed(&page)) {
            measured.error = QStringLiteral("the page did not show");
            return measured;
        }
        // In the studio, fonts, styles and picture readers are in use long
        // before the picker first opens.
        {
            QLabel warm(QStringLiteral("Recent"), &page);
            warm.setStyleSheet(QStringLiteral("QLabel{font-size:13px;border-image:url(%1/poster0.png);}")
                                   .arg(home.path() + QStringLiteral("/Ocuvi/medialibrary/poster")));
            warm.show();
            QImageReader(home.path() + QStringLiteral("/Ocuvi/medialibrary/poster/poster0.png")).size();
            QCoreApplication::processEvents();
        }
        QElapsedTimer clock;
        clock.start();
        MediaLibManager *catalogue = MediaLibManager::getInstance();
        catalogue->initMediaLibData();
        catalogue->slotGetMediaLibTypeData(0, 0, categoryAnswer);
        for (const QByteArray &content : qAsConst(contents))
            catalogue->slotGetMediaLibTypeContentInfo(0, 0, content);
        auto *picker = new MediaLibFileSelectWid(&page);
        picker->show();
        const bool exposed = waitExposed(picker);
        QCoreApplication::processEvents();
        measured.seconds = clock.nsecsElapsed() / 1e9;
        const int tiles = picker->findChildren<CustomBorderImageNodeWidget *>().size();
        BenchRatio::check(exposed, QStringLiteral("the picker shows"));
        // The other categories' tiles are made when their tabs are first shown.
        BenchRatio::check(tiles == kItemsPerCategory, QStringLiteral("the first category has its tiles"));
        BenchRatio::check(QDir(catalogue->getMLPosterCachePath()).count() - 2 == uint(kCachedPosters),
                          QStringLiteral("the purge keeps posters of the right size"));
        BenchRatio::check(catalogue->getDownloadTaskCount() == 0,
                          QStringLiteral("the first category's posters come from the cache"));
        delete picker;
        return measured;
    }();
    return result;
}

void BM_FirstPickerOpening(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, opening().error, opening().seconds, "s");
}

void BM_FrameAt30fps(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), kFrameSeconds, "s");
}

BENCHMARK(BM_FirstPickerOpening)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FrameAt30fps)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The window must be there within a tenth of a second: the purge reads
     // only the posters' headers, and the tiles keep their pictures small.
     BenchRatio::registerPair(QStringLiteral("first picker opening, 500 cached posters and 60 items, vs a 30 fps frame"),
                              QStringLiteral("BM_FirstPickerOpening/iterations:1/manual_time"),
                              QStringLiteral("BM_FrameAt30fps/iterations:1/manual_time"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     true);

} // namespace
