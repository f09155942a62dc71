// The studio's render trace in one mode per process, as the mode is read once:
// the program writes its own "settings.ini" with the value given as its first
// argument ("absent" writes none) and then runs the tests of that mode.
#include "vyoimage/VyoImageRenderLog.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"

#include "MessageCapture.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// The owner is a made-up address that the tests use only as a value to print and compare, so the
// full-mode test can expect exactly "owner=0xabc123".
const char kStage[] = "content.paint";
const void *const kOwner = reinterpret_cast<const void *>(quintptr(0xabc123));

// Opaque black in a fixed format, so that the sample hash expected in everyScopeInFullMode stays
// the same in each run.
QImage blackPixel()
{
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0xFF000000u);
    return picture;
}

// One scope with a mark and two pictures.
void runScope(const char *stage, const void *owner, bool unthrottled = false)
{
    // The scope must be a named local: its exit line is written when it is destroyed at the end of
    // the function. A scope that writes gives five lines in this order: enter, containers, black,
    // none, exit. The tests slice the log by that count.
    const OcuviRenderLog::Scope scope(stage, owner, -1, -1, unthrottled);
    scope.mark("containers", 3);
    scope.image("black", blackPixel());
    scope.image("none", QImage());
}

// The default prefix reaches as far as "stage=", which leaves out the one-time "enabled mode="
// line and the lines of the other library.
QStringList traceLines(const MessageCapture &log, const char *prefix = "[RenderDiag][Ocuvi] stage=")
{
    return log.startingWith(QLatin1String(prefix));
}

QString callOf(const QString &line)
{
    return QRegularExpression(QStringLiteral(" call=(\\d+) ")).match(line).captured(1);
}

} // namespace

// Qt Test runs initTestCase before the tests and cleanupTestCase after them. A test of another
// mode skips itself, so one process covers just the tests that fit its stored value.
class TestOcuviRenderLog : public QObject
{
    Q_OBJECT

public:
    explicit TestOcuviRenderLog(int stored) : m_stored(stored) {}

private slots:
    void initTestCase();
    void switchedOffWritesNothing();
    void everyScopeInFullMode();
    void sampledModeThrottlesByKey();
    void threadsNumberTheirOwnScopes();
    void cleanupTestCase();

private:
    int m_stored;
    std::unique_ptr<MessageCapture> m_first;
};

// The first scope reads the switch; the line it writes is kept for the tests.
void TestOcuviRenderLog::initTestCase()
{
    // The capture has to exist before mode() is first called, or the "enabled" line that the mode
    // tests count would be missed. A stored value outside 0 to 2, such as 7, is expected to read
    // as 0.
    m_first = std::make_unique<MessageCapture>();
    QCOMPARE(OcuviRenderLog::mode(), m_stored >= 0 && m_stored <= 2 ? m_stored : 0);
}

void TestOcuviRenderLog::switchedOffWritesNothing()
{
    if (OcuviRenderLog::mode() != OcuviRenderLog::Off)
        QSKIP("another mode's process");
    MessageCapture log;
    runScope(kStage, kOwner);
    // An unthrottled scope gets past the sampling limit but must still stay silent when the switch
    // is off.
    runScope(kStage, kOwner, true);
    QCOMPARE(log.count(QStringLiteral("[RenderDiag]")), 0);
    QCOMPARE(m_first->count(QStringLiteral("enabled mode=")), 0);
}

void TestOcuviRenderLog::everyScopeInFullMode()
{
    if (OcuviRenderLog::mode() != OcuviRenderLog::Full)
        QSKIP("another mode's process");
    QCOMPARE(m_first->count(QStringLiteral("[RenderDiag][Ocuvi] enabled mode= 2")), 1);
    MessageCapture log;
    runScope(kStage, kOwner);
    runScope(kStage, kOwner);
    { const VyoImageRenderLog::Scope engine("scene.tick", kOwner, 1, -1); }

    const QStringList lines = traceLines(log);
    // Two runs of five lines each; the engine scope writes under its own prefix and is not counted
    // here.
    QCOMPARE(lines.size(), 10);
    for (int run = 0; run < 2; ++run) {
        const QStringList scope = lines.mid(run * 5, 5);
        QVERIFY2(scope.at(0).contains(" owner=0xabc123 ") && scope.at(0).contains(" event=enter value=0 "),
                 qPrintable(scope.at(0)));
        QVERIFY2(scope.at(1).contains(" event=containers value=3 "), qPrintable(scope.at(1)));
        QVERIFY2(scope.at(2).contains(" event=black size=QSize(1, 1) ")
                     && scope.at(2).contains(" sampleHash=1352782277 "),
                 qPrintable(scope.at(2)));
        QVERIFY2(scope.at(3).contains(" event=none size=QSize(0, 0) format=0 ")
                     && scope.at(3).contains(" sampleHash=2166136261 "),
                 qPrintable(scope.at(3)));
        QVERIFY2(scope.at(4).contains(" event=exit value=0 "), qPrintable(scope.at(4)));
    }
    // The engine scope has no marks or pictures, which leaves its enter and exit lines.
    QCOMPARE(traceLines(log, "[RenderDiag][VyoImage] stage=scene.tick").size(), 2);
}

// Throttled scopes use up call numbers; unthrottled ones always write.
void TestOcuviRenderLog::sampledModeThrottlesByKey()
{
    if (OcuviRenderLog::mode() != OcuviRenderLog::Sampled)
        QSKIP("another mode's process");
    QCOMPARE(m_first->count(QStringLiteral("[RenderDiag][Ocuvi] enabled mode= 1")), 1);
    MessageCapture log;
    runScope(kStage, kOwner);
    // Same key as the scope before and well within the 2000 ms, so nothing is written, yet a call
    // number is used up. The next scope differs in its owner and writes again.
    runScope(kStage, kOwner);
    runScope(kStage, this);
    runScope("content.insert", kOwner, true);
    runScope("content.insert", kOwner, true);

    const QStringList lines = traceLines(log);
    QCOMPARE(lines.size(), 4 * 5);
    QStringList calls;
    for (int scope = 0; scope < 4; ++scope)
        calls << callOf(lines.at(scope * 5));
    const quint64 first = calls.first().toULongLong();
    // Five scopes ran and four wrote. If the first has call number 1, the silent second takes 2
    // and the others show 3, 4 and 5.
    QCOMPARE(calls, QStringList({QString::number(first), QString::number(first + 2), QString::number(first + 3),
                                 QString::number(first + 4)}));
}

void TestOcuviRenderLog::threadsNumberTheirOwnScopes()
{
    if (OcuviRenderLog::mode() == OcuviRenderLog::Off)
        QSKIP("nothing is numbered while the trace is off");
    MessageCapture log;
    // Unthrottled, so both threads write in sampled mode as well as in full mode.
    auto worker = [] { runScope("thumbnail.receive", kOwner, true); };
    std::unique_ptr<QThread> one(QThread::create(worker));
    std::unique_ptr<QThread> two(QThread::create(worker));
    one->start();
    two->start();
    QVERIFY(one->wait(30000) && two->wait(30000));
    QStringList calls;
    for (const QString &line : traceLines(log)) {
        if (line.contains(" event=enter "))
            calls << callOf(line);
    }
    // Each new thread counts from 1; a counter shared by the process would give different numbers
    // here.
    QCOMPARE(calls, QStringList({"1", "1"}));
}

void TestOcuviRenderLog::cleanupTestCase()
{
    m_first.reset();
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    // Read before QCoreApplication is built, because that may remove arguments it knows from argv.
    const QString stored = QString::fromLocal8Bit(argv[1]);
    QCoreApplication app(argc, argv);
    TempHome home;
    // Both names are part of the AppDataLocation path, so they must be set before the folder is
    // asked for.
    QCoreApplication::setOrganizationName(QStringLiteral("Ocuvi"));
    QCoreApplication::setApplicationName(QStringLiteral("rendertrace"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (stored != QLatin1String("absent")) {
        QDir().mkpath(folder);
        QSettings settings(folder + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Diagnostics/RenderTrace"), stored);
        // Puts the value on disk before the first call of mode() reads the file.
        settings.sync();
    }
    bool number = false;
    const int value = stored.toInt(&number);
    TestOcuviRenderLog test(number ? value : 0);
    // Drops the mode argument, which Qt Test would otherwise take for the name of a test function:
    // {program, "2", "-v2"} is passed on as {program, "-v2"}.
    argv[1] = argv[0];
    return QTest::qExec(&test, argc - 1, argv + 1);
}

#include "tst_ocuvirenderlog.moc"
