/*
 * Sets up a throwaway environment for benchmarks of the studio and drives its classes through it.
 * application() has to run first, since it redirects the settings and data folders that the rest
 * relies on, and its exit routine takes them down again. The other functions make input (a PDF,
 * its page pictures, sources, channels, scenes) or run the event loop until the studio reaches a
 * state. Failures come back as false, an empty identifier or an error text.
 */
#include "StudioBench.h"

#include "BenchGuiApplication.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/channelmanager/PdfConvertManager.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/RecordClipUI.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const int kDiscardWaitMs = 60000;

// The one home of the benchmark process, from its application to its end.
std::unique_ptr<QTemporaryDir> &home()
{
    // Empty until application() fills it and again after the exit routine, which is why homePath()
    // checks it.
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

namespace StudioBench {

QCoreApplication *application(int &argc, char **argv, const QByteArray &prefix)
{
    // The environment is changed before the application is constructed, so code that reads these
    // variables during start-up already gets the benchmark's values. The process id keeps two
    // simultaneous runs apart.
    qputenv("OCUVI_VCAM_SHM_PREFIX", qgetenv("OCUVI_TEST_SHM_PREFIX") + prefix + QByteArray::number(getpid()) + '_');
    home() = std::make_unique<QTemporaryDir>();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(name, QFile::encodeName(home()->path()));
    QCoreApplication *created = benchWidgetApplication(argc, argv);
    // Runs while the application object is being destroyed. The order matters: pending saves are
    // flushed while the home folder still exists, and the folder is removed last.
    qAddPostRoutine([] {
        EpisodeInfoManager::getInstance()->flushSaves();
        shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
        home().reset();
    });
    return created;
}

QString homePath()
{
    return home() ? home()->path() : QString();
}

bool writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the coordinates below are points on a
    // 612 x 792 page.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer already starts on a first page; a break before it would leave a blank one.
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRectF(40, 40, 300, 200), QColor::fromHsv(i * 7 % 360, 160, 200));
        painter.drawText(QPointF(60, 300), QStringLiteral("Page %1 of the benchmark document").arg(i + 1));
    }
    return painter.end();
}

bool convertPdf(const QString &pdf, const QString &folder, int *pages)
{
    auto *thread = new QThread;
    auto *converter = new PdfConvertManager;
    converter->setPaths(pdf, folder);
    converter->moveToThread(thread);
    QObject::connect(thread, &QThread::started, converter, &PdfConvertManager::slotBeginConvert);
    // A direct connection calls quit() in the thread that emits the signal, so stopping the worker
    // does not wait for the caller's event loop, which ends on the same signal.
    QObject::connect(converter, &PdfConvertManager::signalConvertFinished, thread, &QThread::quit,
                     Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, converter, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    bool succeeded = false;
    int converted = 0;
    QEventLoop loop;
    // With the loop as context object these handlers run in the caller's thread, so the two locals
    // need no lock. The value kept is the last page number reported, and stays 0 if none was.
    QObject::connect(converter, &PdfConvertManager::signalPageConverted, &loop,
                     [&converted](int page, int) { converted = page; });
    QObject::connect(converter, &PdfConvertManager::signalConvertFinished, &loop, [&](bool ok) {
        succeeded = ok;
        loop.quit();
    });
    thread->start();
    loop.exec();
    if (pages)
        *pages = converted;
    return succeeded;
}

SourceData fileSource(int type, int fileType, const QString &file)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = type;
    source.fileType = fileType;
    source.description = file;
    return source;
}

ChannelData channelShowing(const SourceData &source, const QRectF &geometry)
{
    ChannelData channel = ChannelData::newContentArea(ScenarioIds::create(), QString(), {source});
    channel.geometry = geometry;
    return channel;
}

QString addScene(const QList<ChannelData> &channels)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    QString sceneId;
    int sceneIndex = -1;
    if (!store->addBlankScene(sceneId) || !store->verifySceneId(sceneId, sceneIndex))
        return QString();
    // Taken by reference so that the changes land in the store's own scene.
    SceneData &scene = store->scenarioData()->scenes[sceneIndex];
    scene.channels = channels;
    scene.channelSel = 0;
    return sceneId;
}

void stay(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock: one that already holds succeeds without processing
    // events, even with a limit of 0.
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

bool clipPageHolds(const QWidget &window, int pieces)
{
    const auto *clip = window.findChild<RecordClipUI *>();
    // A busy page counts as not holding the pieces, whatever its bar shows, so this can be polled
    // with waitFor().
    if (!clip || clip->isBusy())
        return false;
    return clip->findChild<VideoClipBar *>(QStringLiteral("multiblockslider"))->getSegmentList().size() == pieces;
}

QString discardAtTheClipPage(const QWidget &window)
{
    auto *clip = window.findChild<RecordClipUI *>();
    if (!clip)
        return QStringLiteral("the main window has no clip page");
    // Accepts the discard's confirmation once it is asked.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->accept();
        timer->deleteLater();
    });
    // Started before the click: if the confirmation runs its own event loop inside click(), only a
    // timer that is already ticking can accept it and let the click return.
    timer->start();
    clip->findChild<QPushButton *>(QStringLiteral("recordpreview_quitbtn"))->click();
    recordVideoManager *recorder = recordVideoManager::getInstance();
    // The recorder must have left its recording logic and also have no video files listed; either
    // one alone is not taken as the end.
    const bool ended = waitFor(
        [recorder] { return !recorder->getIsInRecordingLogic() && recorder->getVideoFileListCount() == 0; },
        kDiscardWaitMs);
    return ended ? QString() : QStringLiteral("discarding did not end the recording");
}

} // namespace StudioBench
