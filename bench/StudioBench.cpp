#include "StudioBench.h"

#include "BenchGuiApplication.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/channelmanager/PdfConvertManager.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const int kWaitMs = 20000;

// The one home of the benchmark process, from its application to its end.
std::unique_ptr<QTemporaryDir> &home()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

namespace StudioBench {

QCoreApplication *application(int &argc, char **argv, const QByteArray &prefix)
{
    qputenv("OCUVI_VCAM_SHM_PREFIX", prefix + QByteArray::number(getpid()) + '_');
    home() = std::make_unique<QTemporaryDir>();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(name, QFile::encodeName(home()->path()));
    QCoreApplication *created = benchWidgetApplication(argc, argv);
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
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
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
    QObject::connect(converter, &PdfConvertManager::signalConvertFinished, thread, &QThread::quit,
                     Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, converter, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    bool succeeded = false;
    int converted = 0;
    QEventLoop loop;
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

QString addScene(const QList<ChannelData> &channels)
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    QString sceneId;
    int sceneIndex = -1;
    if (!store->addBlankScene(sceneId) || !store->verifySceneId(sceneId, sceneIndex))
        return QString();
    SceneData &scene = store->scenarioData()->scenes[sceneIndex];
    scene.channels = channels;
    scene.channelSel = 0;
    return sceneId;
}

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kWaitMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

} // namespace StudioBench
