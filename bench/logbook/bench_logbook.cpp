// A message through the log (qInfo -> message handler -> mutex -> file)
// against writing the same formatted line straight to a file.
#include "BenchRatio.h"
#include "Logger.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A throw-away data folder for the log, set before the log opens.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

bool openLog()
{
    static const bool opened = [] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch().path()));
        return Logger::Initial(QStringLiteral("benchlog"), QStringLiteral("1.0"));
    }();
    return opened;
}

void BM_LoggerInfo(benchmark::State &state)
{
    if (!openLog()) {
        state.SkipWithError("the log could not be opened");
        return;
    }
    int i = 0;
    for (auto _ : state)
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).info("frame %d rendered in %d us", ++i, 1234);
    Logger::flush();
}

void BM_FileWrite(benchmark::State &state)
{
    QFile file(scratch().path() + QStringLiteral("/reference.log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.SkipWithError("the reference file could not be opened");
        return;
    }
    const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "default");
    int i = 0;
    for (auto _ : state)
        file.write(Logger::formatLine(QtInfoMsg, context,
                                      QString::asprintf("frame %d rendered in %d us", ++i, 1234)));
}

BENCHMARK(BM_LoggerInfo);
BENCHMARK(BM_FileWrite);

// The message handler adds a lock and the context to the formatted write:
// half a plain write more at most, so log lines on the frame path stay cheap.
const bool registered = (BenchRatio::registerPair(QStringLiteral("logbook qInfo vs QFile::write"),
                                                  QStringLiteral("BM_LoggerInfo"), QStringLiteral("BM_FileWrite"),
                                                  BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
                         true);

}
