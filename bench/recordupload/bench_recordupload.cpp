// The upload of a recording to the local web service: the chain of requests
// and the put of a sparse file to the service's storage on loopback. Held:
// the growth of resident memory during the upload over the file's size (the
// body is streamed from disk, never held), and the time of the upload over
// the time of reading the same file from disk in the same run.
#include "BenchRatio.h"
#include "capture/CRecordUpload.h"
#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "TempHome.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

const QString kEmail = QStringLiteral("bench@localhost");
const QString kPassword = QStringLiteral("bench upload 1");
constexpr int kSampleMs = 20;
constexpr double kMiB = 1024.0 * 1024.0;

struct Result
{
    QString error;
    double fileMib = 0;
    double growthMib = 0;
    double uploadSeconds = 0;
    double readSeconds = 0;
};

// 1 GiB in the full run, 256 MiB in the short one.
qint64 fileBytes()
{
    return (BenchRatio::shortMode() ? 256LL : 1024LL) * 1024 * 1024;
}

double readSeconds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    QElapsedTimer clock;
    clock.start();
    while (file.read(block.data(), block.size()) > 0) {
    }
    return clock.nsecsElapsed() / 1e9;
}

bool signIn(LocalServiceProcess *service)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("account"), kEmail},
                                                      {QStringLiteral("password"), kPassword}})
                                .toJson(QJsonDocument::Compact);
    const QJsonObject data =
        service->post(QStringLiteral("/api/v1/account/login"), body).json().value(QStringLiteral("data")).toObject();
    const QString token = data.value(QStringLiteral("accessToken")).toString();
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        token, data.value(QStringLiteral("refreshToken")).toString(), QString(),
        QDateTime::currentDateTimeUtc().addSecs(3600));
    return !token.isEmpty();
}

Result runSession()
{
    Result result;
    TempHome home;
    LocalServiceProcess service(home.dataDir() + QStringLiteral("/localservice"));
    if (!service.addAccount(kEmail, kPassword) || !service.start() || !signIn(&service)) {
        result.error = QStringLiteral("the local service did not start: %1").arg(service.output());
        return result;
    }
    qputenv("OCUVI_SERVICE_BASE_URL", service.baseUrl().toString().toUtf8());
    qputenv("OCUVI_STORAGE_URL_TEMPLATE", (service.baseUrl().toString() + QStringLiteral("/storage/{bucket}")).toUtf8());
    const QString path = home.path() + QStringLiteral("/recording.mp4");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(fileBytes())) {
        result.error = QStringLiteral("cannot make the sparse file");
        return result;
    }
    file.close();
    result.fileMib = fileBytes() / kMiB;
    result.readSeconds = readSeconds(path);

    CRecordUpload upload;
    QEventLoop loop;
    int finished = 0;
    QObject::connect(&upload, &CRecordUpload::sigUploadFinished, &loop, [&](int code) {
        finished = code;
        loop.quit();
    });
    QObject::connect(&upload, &CRecordUpload::sigErrorInfo, &loop, [&](int code, const QString &text) {
        if (code != CRecordUpload::InfoReported) {
            result.error = QStringLiteral("upload failed: %1 %2").arg(code).arg(text);
            loop.quit();
        }
    });
    const double before = BenchRatio::residentMib();
    double peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = qMax(peak, BenchRatio::residentMib()); });
    sampler.start(kSampleMs);
    QElapsedTimer clock;
    clock.start();
    if (!upload.uploadVideoFileToCos(path, QString(), QStringLiteral("bench"), QString(), QStringLiteral("1"),
                                     QUALITY_LEVEL_1, 1, QStringLiteral("team1"), QStringLiteral("space1"), QString()))
        return Result{QStringLiteral("the upload did not start")};
    loop.exec();
    result.uploadSeconds = clock.nsecsElapsed() / 1e9;
    peak = qMax(peak, BenchRatio::residentMib());
    result.growthMib = qMax(0.01, peak - before);
    BenchRatio::check(finished == CRecordUpload::FinishStored, QStringLiteral("the upload was stored"));
    qInfo("[bench_recordupload] %.0f MiB uploaded in %.2f s, read in %.3f s; resident %.1f MiB before, peak %.1f MiB",
          result.fileMib, result.uploadSeconds, result.readSeconds, before, peak);
    qunsetenv("OCUVI_SERVICE_BASE_URL");
    qunsetenv("OCUVI_STORAGE_URL_TEMPLATE");
    return result;
}

const Result &session()
{
    static const Result result = runSession();
    return result;
}

void BM_ResidentGrowth(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().growthMib, "MiB");
}

void BM_FileSize(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().fileMib, "MiB");
}

void BM_UploadSeconds(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().uploadSeconds, "s");
}

void BM_ReadSeconds(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().readSeconds, "s");
}

BENCHMARK(BM_ResidentGrowth)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FileSize)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_UploadSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadSeconds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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
    using BenchRatio::Kind;
    BenchRatio::setApplicationFactory(coreApplication);
    // The put streams from disk in small blocks: the process grows by its
    // socket and read buffers (a few MiB), not by the file. 5 % of 256 MiB is
    // 13 MiB, room for the network stack's own buffers.
    BenchRatio::registerPair(QStringLiteral("record upload resident growth vs the file's size"),
                             manual("BM_ResidentGrowth"), manual("BM_FileSize"),
                             BenchRatio::atMost(0.05, Kind::Correctness));
    // The put reads the same bytes from disk once more and moves them through
    // the loopback socket to the service, which writes them: a few reads'
    // worth (1.7 measured). 8 leaves room for a loaded machine, and would
    // still catch a put that buffers or copies the file over and over.
    BenchRatio::registerPair(QStringLiteral("record upload time vs reading the file"), manual("BM_UploadSeconds"),
                             manual("BM_ReadSeconds"), BenchRatio::atMost(8, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
