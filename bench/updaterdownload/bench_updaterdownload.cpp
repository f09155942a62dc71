// The updater's download of a package in two ranges from the local
// service's https listener on loopback. Held: the peak growth of resident
// memory during the download over the package's size (the ranges go to the
// file as they arrive, so it must stay small and not grow with the package).
#include "BenchRatio.h"
#include "DownloadControl.h"
#include "UpdateServer.h"
#include "Utils.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

struct Result
{
    QString error;
    double packageMib = 0;
    double growthMib = 0;
};

// 200 MiB in the full run, 64 MiB in the short one.
qint64 packageBytes()
{
    return (BenchRatio::shortMode() ? 64LL : 200LL) * 1024 * 1024;
}

// VmHWM of this process in MiB, after the peak was reset to the current size.
double peakMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

Result runDownload()
{
    Result result;
    UpdateServer server;
    if (!server.start())
        return Result{QStringLiteral("the update server did not start: %1").arg(server.failure())};
    // A sparse file: the server's disk reads cost nothing.
    QFile package(server.service().dataDir() + QStringLiteral("/content/package.bin"));
    if (!server.putContent(QStringLiteral("package.bin"), QByteArray()) || !package.open(QIODevice::ReadWrite)
        || !package.resize(packageBytes()))
        return Result{QStringLiteral("cannot make the package")};
    package.close();
    result.packageMib = packageBytes() / kMiB;
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("package.bin"));

    DownloadControl control;
    QEventLoop loop;
    QObject::connect(&control, &DownloadControl::downloadFinishSignal, &loop, &QEventLoop::quit);
    QObject::connect(&control, &DownloadControl::downloadErrorSignal, &loop, [&](const QString &error) {
        result.error = QStringLiteral("the download failed: %1").arg(error);
        loop.quit();
    });
    if (!resetPeak())
        return Result{QStringLiteral("the peak resident size cannot be reset")};
    const double before = BenchRatio::residentMib();
    if (!control.start(server.url(QStringLiteral("package.bin")), target, 2))
        return Result{QStringLiteral("the download did not start")};
    loop.exec();
    const double peak = peakMib();
    result.growthMib = qMax(0.01, peak - before);
    BenchRatio::check(QFileInfo(target).size() == packageBytes() && Utils::fileMd5(target) == Utils::fileMd5(package.fileName()),
                      QStringLiteral("the downloaded package is whole"));
    qInfo("[bench_updaterdownload] %.0f MiB downloaded; resident %.1f MiB before, peak %.1f MiB", result.packageMib,
          before, peak);
    return result;
}

const Result &session()
{
    static const Result result = runDownload();
    return result;
}

void BM_ResidentGrowth(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().growthMib, "MiB");
}

void BM_PackageSize(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().packageMib, "MiB");
}

BENCHMARK(BM_ResidentGrowth)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PackageSize)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

QCoreApplication *coreApplication(int &argc, char **argv)
{
    return new QCoreApplication(argc, argv);
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(coreApplication);
    // Each range holds at most its reply's read buffer (256 KiB) and a 64 KiB
    // chunk; the TLS and socket buffers add a few MiB. A downloader that kept
    // a range in memory until it ended would grow by half the package.
    BenchRatio::registerPair(QStringLiteral("updater download resident growth vs the package's size"),
                             manual("BM_ResidentGrowth"), manual("BM_PackageSize"),
                             BenchRatio::atMost(0.1, BenchRatio::Kind::Correctness));
    return true;
}

const bool registered = registerPairs();

} // namespace
