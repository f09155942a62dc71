/*
 * Tests the render trace at two levels. The parsing of the stored switch, the picture hash and the
 * throttle are called directly with fixed inputs and times. The written lines are checked by
 * starting this same program as a child: it stores the switch in a settings file under a temporary
 * home, plays a scripted series of scopes and prints its messages in a fixed pattern. The parent
 * picks out the trace lines, replaces thread ids and times by placeholders and compares the rest
 * with full expected lists, so a change to a scenario needs the matching list changed too.
 */
#include "MessageCapture.h"
#include "ProgramRunner.h"
#include "vyoimage/RenderTrace.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// First argument of the child run; it tells the program to play a scenario instead of running
// tests.
const char kChildWord[] = "renderlog-child";
// What the child's message handler prints: level, file and function (all
// "unknown" when a message carries no context), then the message.
const char kChildPattern[] = "%{type}|%{file}|%{function}|%{message}";
// What the pattern above puts before an information message logged without file and function. The
// message follows directly, so the length of this text is also where it begins.
const char kContextFree[] = "info|unknown|unknown|";

// Two arrays of the same text are two stages: a stage counts by its address.
const char kTick[] = "scene.tick";
// Both are arrays because separate arrays have separate addresses, whereas two pointers to equal
// literals may end up with the same one.
const char kTickCopy[] = "scene.tick";

// A fake address: owners are only printed and compared.
const void *const kOwner = reinterpret_cast<const void *>(quintptr(0x1234abcd));

// Every pixel differs from its neighbours, so a wrong sample position changes the hash.
QImage gradientPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        // The mask keeps each product within a byte: in row 15 green is 15 * 29 = 435, stored as
        // 179. qRgb makes every pixel opaque.
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 13) & 0xff, (y * 29) & 0xff, (x * y) & 0xff));
    }
    return picture;
}

QImage onePixelPicture()
{
    QImage picture(1, 1, QImage::Format_RGBA8888);
    // All four components differ, so swapping any two of them gives another pixel value.
    picture.setPixel(0, 0, qRgba(0x12, 0x34, 0x56, 0x78));
    return picture;
}

// Every scope kind in a row; the trace must write all of it.
void runFullScenario()
{
    const QImage picture = gradientPicture(20, 7);
    // The cache key differs from run to run, so the child prints it and the parent puts it into
    // the line it expects.
    qInfo().nospace() << "child key=" << picture.cacheKey();
    {
        // The exit line is written when the scope ends at the closing brace. The next scope
        // repeats the same key at once, which the full mode must write as well.
        VyoImageRenderLog::Scope scope("merge.request", kOwner, 3, -1);
        // This is 2 to the power of 40, so a value cut to 32 bits would show.
        scope.mark("bytes", Q_INT64_C(1099511627776));
        scope.image("input", QImage());
        scope.image("picture", picture);
        // Gives the parent a lower bound for the time printed with the next mark.
        QThread::msleep(25);
        scope.mark("slept", -1);
    }
    { VyoImageRenderLog::Scope scope("merge.request", kOwner, 3, -1); }
    { VyoImageRenderLog::Scope scope("channel.submit", nullptr, 0, 5); }
}

// One key throttled on the main thread, forced scopes, another key, the same
// key on a second thread, and the key again once its 2000 ms have passed.
void runSampledScenario()
{
    { VyoImageRenderLog::Scope scope(kTick, kOwner, 2, -1); }
    {
        // Same thread and same key well inside the interval, so neither the scope nor its mark and
        // image may write anything.
        VyoImageRenderLog::Scope scope(kTick, kOwner, 2, -1);
        scope.mark("suppressed", 1);
        scope.image("suppressed", onePixelPicture());
    }
    { VyoImageRenderLog::Scope scope("channel.create", kOwner, 2, -1, true); }
    { VyoImageRenderLog::Scope scope("channel.create", kOwner, 2, -1, true); }
    { VyoImageRenderLog::Scope scope(kTick, kOwner, 2, 7); }
    // Uses the main thread's throttled key on a new thread. It is waited for before the script
    // goes on, so its lines have a fixed place in the output.
    std::unique_ptr<QThread> worker(QThread::create([] { VyoImageRenderLog::Scope scope(kTick, kOwner, 2, -1); }));
    worker->start();
    worker->wait();
    // Sleeping longer than the interval is enough, since the key was last admitted before this
    // point; the extra 100 ms is a margin.
    QThread::msleep(RenderTraceThrottle::kIntervalMs + 100);
    { VyoImageRenderLog::Scope scope(kTick, kOwner, 2, -1); }
}

// argv: program, the child word, the stored switch value, the scenario.
int runRenderLogChild(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    QCoreApplication app(argc, argv);
    // The test mode and both names go into the path that writableLocation returns, so they are set
    // before it is asked.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("OcuviTest"));
    QCoreApplication::setApplicationName(QStringLiteral("renderlog"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    {
        // The value must be on disk before the first scope opens, so it is written out and its
        // status checked before a scenario starts. It is stored as text, so "abc" can be tried
        // just like "2".
        QSettings settings(folder + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Diagnostics/RenderTrace"), QString::fromLocal8Bit(argv[2]));
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return 3;
    }
    // Any scenario word other than "sampled" plays the full one.
    if (qstrcmp(argv[3], "sampled") == 0)
        runSampledScenario();
    else
        runFullScenario();
    // The parent takes every other exit code as a failure: 2 stands for too few arguments, 3 for
    // settings that could not be written.
    return 0;
}

// Trace lines with tid and ms replaced by placeholders (threads numbered in
// order of appearance); a line of any other shape comes back marked.
QStringList normalized(const QStringList &lines)
{
    // Group 1 is the thread id and group 3 the time, the two parts that change between runs. Group
    // 2 just holds the choice between a number and the description of a picture.
    static const QRegularExpression shape(QStringLiteral(
        "^\\[RenderDiag\\]\\[VyoImage\\] stage=\\S+ owner=0x[0-9a-f]+ tid=(0x[0-9a-f]+) call=\\d+ scene=-?\\d+ "
        "channel=-?\\d+ event=\\S+ (value=-?\\d+|size=QSize\\(\\d+, \\d+\\) format=\\d+ stride=\\d+ key=-?\\d+ "
        "sampleHash=\\d+) ms=(\\d+)$"));
    QStringList threads;
    QStringList result;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        if (!match.hasMatch()) {
            // Kept in the list and not dropped, so a badly formed line makes the comparison fail
            // and shows up in its message.
            result << QStringLiteral("MALFORMED ") + line;
            continue;
        }
        if (!threads.contains(match.captured(1)))
            threads << match.captured(1);
        QString text = line;
        // The time is replaced first because it stands behind the thread id. The other way round,
        // a shorter "T0" would shift the text and the captured position of the time would no
        // longer fit.
        text.replace(match.capturedStart(3), match.capturedLength(3), QStringLiteral("N"));
        text.replace(match.capturedStart(1), match.capturedLength(1),
                     QStringLiteral("T%1").arg(threads.indexOf(match.captured(1))));
        result << text;
    }
    return result;
}

QString traceLine(const char *rest)
{
    return QStringLiteral("[RenderDiag][VyoImage] stage=") + QLatin1String(rest);
}

} // namespace

// Ties the child word to its function; runChild starts this program with that word as the first
// argument.
OCUVI_TEST_CHILD_MODE(kChildWord, runRenderLogChild)

class TestRenderLog : public QObject
{
    Q_OBJECT

private slots:
    void parseMode_data();
    void parseMode();
    void sampleHash_data();
    void sampleHash();
    void throttleAdmitsKeyEveryInterval();
    void throttleKeys_data();
    void throttleKeys();
    void throttleEmptiedPastMaxEntries();
    void offScopeWritesNothing();
    void storedValueKeepsTraceOff_data();
    void storedValueKeepsTraceOff();
    void fullModeWritesEveryScope();
    void sampledModeThrottlesPerThread();

private:
    // Runs the child with the stored switch value; its trace lines without the
    // context-free prefix, which every one of them must carry.
    QStringList runChild(const QString &stored, const QString &scenario, QString *output = nullptr);
};

QStringList TestRenderLog::runChild(const QString &stored, const QString &scenario, QString *output)
{
    // Must outlive the child, which keeps its settings file below this folder, so it stays until
    // the function returns.
    TempHome home;
    if (!home.isValid()) {
        // qFail marks the test as failed but does not leave the calling test, so callers ask
        // currentTestFailed after runChild and return by themselves.
        QTest::qFail("no temporary home", __FILE__, __LINE__);
        return {};
    }
    ProgramRunner child(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kChildWord), stored, scenario});
    child.setEnvironmentValue(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(kChildPattern));
    // Information messages are switched on explicitly, so logging rules set outside cannot hide
    // the trace.
    child.setEnvironmentValue(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.info=true"));
    if (!child.start() || !child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("child failed: ") + child.output()), __FILE__, __LINE__);
        return {};
    }
    // Filled in before the lines are examined, so a caller can still search or print everything
    // the child wrote.
    if (output)
        *output = child.output();
    QStringList lines;
    for (const QString &line : child.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Skips the child's other messages, among them the "enabled mode" line, which has no
        // stage; callers look for that one in the whole output.
        if (!line.contains(QLatin1String("[RenderDiag][VyoImage] stage=")))
            continue;
        if (!line.startsWith(QLatin1String(kContextFree))) {
            QTest::qFail(qPrintable(QStringLiteral("not an information line without context: ") + line), __FILE__,
                         __LINE__);
            return {};
        }
        lines << line.mid(int(qstrlen(kContextFree)));
    }
    return lines;
}

void TestRenderLog::parseMode_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("absent") << QVariant() << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << 0;
    QTest::newRow("negative") << QVariant(-1) << 0;
    // Values outside 0 to 2 switch the trace off and are not clamped: 3 gives 0, not 2.
    QTest::newRow("above full") << QVariant(3) << 0;
    QTest::newRow("off") << QVariant(0) << 0;
    QTest::newRow("sampled") << QVariant(1) << 1;
    QTest::newRow("full") << QVariant(2) << 2;
    // An ini file hands numbers back as text, so "2" must count as the number, while "1.5" is
    // neither rounded nor cut to 1.
    QTest::newRow("full as ini text") << QVariant(QStringLiteral("2")) << 2;
    QTest::newRow("fraction as ini text") << QVariant(QStringLiteral("1.5")) << 0;
}

void TestRenderLog::parseMode()
{
    QFETCH(QVariant, stored);
    QFETCH(int, mode);
    QCOMPARE(RenderTrace::parseMode(stored), mode);
}

// Expected values computed outside C++ from the same pixel formulas.
void TestRenderLog::sampleHash_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<quint32>("hash");
    // No pixel is read here. The same number is expected for the null input picture in the full
    // trace.
    QTest::newRow("null") << QImage() << quint32(2166136261u);
    QTest::newRow("one pixel sampled 256 times") << onePixelPicture() << quint32(1190945221u);
    // This picture offers exactly as many pixels as there are samples, 16 * 16 = 256. The 20x7 one
    // below does not fit that grid, and the full scenario uses it again with the same hash.
    QTest::newRow("16x16 every pixel once") << gradientPicture(16, 16) << quint32(53778469u);
    QTest::newRow("20x7 truncated positions") << gradientPicture(20, 7) << quint32(2160511773u);
}

void TestRenderLog::sampleHash()
{
    QFETCH(QImage, picture);
    QFETCH(quint32, hash);
    QCOMPARE(RenderTrace::sampleHash(picture), hash);
}

// A suppressed scope must not restart the key's interval.
void TestRenderLog::throttleAdmitsKeyEveryInterval()
{
    RenderTraceThrottle throttle;
    // The last argument is the time in milliseconds, passed in so that no test has to sleep. Had
    // the refusal at 1999 restarted the interval, 2000 would be refused as well.
    QVERIFY(throttle.admit(this, kTick, 1, 2, 0));
    QVERIFY(!throttle.admit(this, kTick, 1, 2, 1999));
    QVERIFY(throttle.admit(this, kTick, 1, 2, 2000));
    QVERIFY(!throttle.admit(this, kTick, 1, 2, 3999));
    QVERIFY(throttle.admit(this, kTick, 1, 2, 4000));
    // One key takes one entry, however often it is admitted.
    QCOMPARE(throttle.size(), 1);
}

void TestRenderLog::throttleKeys_data()
{
    // Only its address matters: an owner sure to differ from this test object. It is static so
    // that the address stays taken while the rows are run.
    static const int otherObject = 0;
    QTest::addColumn<quintptr>("owner");
    QTest::addColumn<quintptr>("stage");
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("admitted");
    // Addresses travel through the table as integers and are turned back into pointers by the
    // test.
    const auto at = [](const void *address) { return reinterpret_cast<quintptr>(address); };
    QTest::newRow("same key") << at(this) << at(kTick) << 1 << 2 << false;
    QTest::newRow("other owner") << at(&otherObject) << at(kTick) << 1 << 2 << true;
    QTest::newRow("other stage, same text") << at(this) << at(kTickCopy) << 1 << 2 << true;
    QTest::newRow("other scene") << at(this) << at(kTick) << 5 << 2 << true;
    QTest::newRow("other channel") << at(this) << at(kTick) << 1 << -1 << true;
}

// Each row follows an admission of (this, kTick, 1, 2) one millisecond earlier.
void TestRenderLog::throttleKeys()
{
    QFETCH(quintptr, owner);
    QFETCH(quintptr, stage);
    QFETCH(int, scene);
    QFETCH(int, channel);
    QFETCH(bool, admitted);
    RenderTraceThrottle throttle;
    QVERIFY(throttle.admit(this, kTick, 1, 2, 0));
    // One millisecond is far inside the interval, so an admission here can come only from a key
    // that differs.
    QCOMPARE(throttle.admit(reinterpret_cast<const void *>(owner), reinterpret_cast<const char *>(stage), scene,
                            channel, 1),
             admitted);
}

void TestRenderLog::throttleEmptiedPastMaxEntries()
{
    RenderTraceThrottle throttle;
    const char *stage = "channel.tick";
    QVERIFY(throttle.admit(nullptr, stage, 0, 0, 0));
    // With channel 0 admitted above, channels 1 to kMaxEntries - 1 fill the table exactly to its
    // bound.
    for (int channel = 1; channel < RenderTraceThrottle::kMaxEntries; ++channel)
        QVERIFY(throttle.admit(nullptr, stage, 0, channel, 0));
    QCOMPARE(throttle.size(), RenderTraceThrottle::kMaxEntries);
    QVERIFY(!throttle.admit(nullptr, stage, 0, 0, 1));   // 512 entries are not past the bound yet

    // A new key is still added to a full table, which takes it one past the bound; nothing is
    // dropped at this point.
    QVERIFY(throttle.admit(nullptr, stage, 0, RenderTraceThrottle::kMaxEntries, 1));
    QCOMPARE(throttle.size(), RenderTraceThrottle::kMaxEntries + 1);
    // The next call finds the table past its bound and empties it first. Channel 0 is therefore
    // admitted after just 2 ms and is the sole entry left; channel 1 then gets in again for the
    // same reason.
    QVERIFY(throttle.admit(nullptr, stage, 0, 0, 2));
    QCOMPARE(throttle.size(), 1);
    QVERIFY(throttle.admit(nullptr, stage, 0, 1, 3));
}

// This process has no settings file, so the trace is off here.
void TestRenderLog::offScopeWritesNothing()
{
    MessageCapture messages;
    QCOMPARE(VyoImageRenderLog::mode(), int(VyoImageRenderLog::Off));
    {
        VyoImageRenderLog::Scope scope("merge.request", this, 1, -1);
        // The last argument forces a scope past the throttle, but it must not override a trace
        // that is off.
        VyoImageRenderLog::Scope forced("channel.create", this, 1, -1, true);
        QVERIFY(!scope.enabled());
        QVERIFY(!forced.enabled());
        scope.mark("queued", 1);
        scope.image("picture", onePixelPicture());
    }
    // Counted after the block, so lines written as the two scopes end would be noticed too.
    QCOMPARE(messages.count(QStringLiteral("[RenderDiag]")), 0);
}

void TestRenderLog::storedValueKeepsTraceOff_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("above full") << QStringLiteral("3");
    QTest::newRow("text") << QStringLiteral("abc");
}

void TestRenderLog::storedValueKeepsTraceOff()
{
    QFETCH(QString, stored);
    QString output;
    // The child plays the scenario that writes the most, so an empty result comes from the stored
    // value and not from a lack of scopes.
    const QStringList lines = runChild(stored, QStringLiteral("full"), &output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(lines.isEmpty(), qPrintable(output));
    // Also rules out the "enabled mode" line, which runChild leaves out of its list.
    QVERIFY2(!output.contains(QLatin1String("[RenderDiag]")), qPrintable(output));
}

void TestRenderLog::fullModeWritesEveryScope()
{
    QString output;
    const QStringList lines = runChild(QStringLiteral("2"), QStringLiteral("full"), &output);
    if (QTest::currentTestFailed())
        return;
    // The switch is announced once per process, not once per scope.
    QCOMPARE(output.count(QString::fromLatin1(kContextFree) + "[RenderDiag][VyoImage] enabled mode= 2"), 1);
    const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("child key=(\\d+)")).match(output);
    QVERIFY2(key.hasMatch(), qPrintable(output));

    // The stride is 20 pixels of 4 bytes, so 80, and the hash is the one expected for the same
    // picture in sampleHash_data.
    const QString picture = QStringLiteral("merge.request owner=0x1234abcd tid=T0 call=1 scene=3 channel=-1 "
                                           "event=picture size=QSize(20, 7) format=%1 stride=80 key=%2 "
                                           "sampleHash=2160511773 ms=N")
                                .arg(int(QImage::Format_RGBA8888))
                                .arg(key.captured(1));
    // A call number belongs to a scope, so its marks and pictures repeat it. The numbers run on
    // across stages: both merge.request scopes and channel.submit get 1, 2 and 3.
    const QStringList expected = {
        traceLine("merge.request owner=0x1234abcd tid=T0 call=1 scene=3 channel=-1 event=enter value=0 ms=N"),
        traceLine("merge.request owner=0x1234abcd tid=T0 call=1 scene=3 channel=-1 event=bytes "
                  "value=1099511627776 ms=N"),
        traceLine("merge.request owner=0x1234abcd tid=T0 call=1 scene=3 channel=-1 event=input "
                  "size=QSize(0, 0) format=0 stride=0 key=0 sampleHash=2166136261 ms=N"),
        QStringLiteral("[RenderDiag][VyoImage] stage=") + picture,
        traceLine("merge.request owner=0x1234abcd tid=T0 call=1 scene=3 channel=-1 event=slept value=-1 ms=N"),
        traceLine("merge.request owner=0x1234abcd tid=T0 call=1 scene=3 channel=-1 event=exit value=0 ms=N"),
        traceLine("merge.request owner=0x1234abcd tid=T0 call=2 scene=3 channel=-1 event=enter value=0 ms=N"),
        traceLine("merge.request owner=0x1234abcd tid=T0 call=2 scene=3 channel=-1 event=exit value=0 ms=N"),
        traceLine("channel.submit owner=0x0 tid=T0 call=3 scene=0 channel=5 event=enter value=0 ms=N"),
        traceLine("channel.submit owner=0x0 tid=T0 call=3 scene=0 channel=5 event=exit value=0 ms=N"),
    };
    QCOMPARE(normalized(lines), expected);

    // ms counts from the admission: the scope slept 25 ms before "slept".
    const QRegularExpressionMatch slept = QRegularExpression(QStringLiteral("event=slept value=-1 ms=(\\d+)$"))
                                              .match(lines.value(4));
    // Index 4 is the mark after enter, bytes, input and picture. value gives an empty string for
    // an absent index, so too short a list fails here and does not crash.
    QVERIFY(slept.hasMatch());
    QVERIFY2(slept.captured(1).toLongLong() >= 25, qPrintable(lines.value(4)));
}

void TestRenderLog::sampledModeThrottlesPerThread()
{
    QString output;
    const QStringList lines = runChild(QStringLiteral("1"), QStringLiteral("sampled"), &output);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(output.count(QString::fromLatin1(kContextFree) + "[RenderDiag][VyoImage] enabled mode= 1"), 1);
    // Call 2 was suppressed but used up; the worker thread counts from 1 and
    // is admitted with the main thread's key.
    const QStringList expected = {
        traceLine("scene.tick owner=0x1234abcd tid=T0 call=1 scene=2 channel=-1 event=enter value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T0 call=1 scene=2 channel=-1 event=exit value=0 ms=N"),
        traceLine("channel.create owner=0x1234abcd tid=T0 call=3 scene=2 channel=-1 event=enter value=0 ms=N"),
        traceLine("channel.create owner=0x1234abcd tid=T0 call=3 scene=2 channel=-1 event=exit value=0 ms=N"),
        traceLine("channel.create owner=0x1234abcd tid=T0 call=4 scene=2 channel=-1 event=enter value=0 ms=N"),
        traceLine("channel.create owner=0x1234abcd tid=T0 call=4 scene=2 channel=-1 event=exit value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T0 call=5 scene=2 channel=7 event=enter value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T0 call=5 scene=2 channel=7 event=exit value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T1 call=1 scene=2 channel=-1 event=enter value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T1 call=1 scene=2 channel=-1 event=exit value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T0 call=6 scene=2 channel=-1 event=enter value=0 ms=N"),
        traceLine("scene.tick owner=0x1234abcd tid=T0 call=6 scene=2 channel=-1 event=exit value=0 ms=N"),
    };
    // Calls 3 and 4 repeat one key back to back and are both written because they are forced. Call
    // 5 gets in through its other channel, and call 6 because the interval of call 1 has run out.
    // The list has no "suppressed" event, so call 2 must have stayed silent throughout.
    QCOMPARE(normalized(lines), expected);
}

OCUVI_TEST_CLASS(TestRenderLog)
#include "tst_renderlog.moc"
