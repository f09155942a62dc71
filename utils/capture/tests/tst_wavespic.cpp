#include "CGenWavesPic.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <signal.h>

namespace {

// The same value appears as a number in pictures() and as text in the expected filters, so all
// three must change together.
const QString kColour = QStringLiteral("0x8EAFFF");
const int kReportMs = 30000;

// False if the tool cannot be started, runs for more than a minute or exits with an error. The -y
// option overwrites an existing file, so the tool does not stop to ask.
bool makeMedia(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + arguments);
    return process.waitForStarted(5000) && process.waitForFinished(60000) && process.exitCode() == 0;
}

QList<QVariant> variants(const QStringList &texts)
{
    QList<QVariant> list;
    for (const QString &text : texts)
        list << text;
    return list;
}

// Stands in for the ffmpeg tool on PATH: a script with the given body ("@DIR@"
// names the tool's folder), or nothing at all; PATH comes back with the
// object's end.
class ToolOnPath
{
public:
    // The old PATH is saved in the initialiser, before the body overwrites it.
    explicit ToolOnPath(const QByteArray &script)
        : m_path(qgetenv("PATH"))
    {
        // With no script the folder stays empty, and since PATH names nothing else, ffmpeg cannot
        // be found.
        if (!script.isEmpty()) {
            QFile tool(m_dir.filePath(QStringLiteral("ffmpeg")));
            tool.open(QIODevice::WriteOnly);
            // PATH will hold only this folder, so a script can use just shell built-ins and
            // programs given by absolute path.
            tool.write("#!/bin/sh\n" + QByteArray(script).replace("@DIR@", QFile::encodeName(m_dir.path())) + '\n');
            // Closing writes out the buffered text and releases the file; a file still open for
            // writing cannot be executed on Linux.
            tool.close();
            tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Replaces PATH instead of extending it, so the real tool is out of reach as well.
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    // The body runs before the members are destroyed, so PATH is back before the folder is
    // deleted.
    ~ToolOnPath() { qputenv("PATH", m_path); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    const QByteArray m_path;
};

// Counts the columns and rows that hold at least one pixel that is not fully transparent. The
// colour flag starts true and stays so for a blank picture.
struct Drawn
{
    int columns = 0;
    int rows = 0;
    bool onlyTheColour = true;
};

Drawn drawnPart(const QImage &picture, QRgb colour)
{
    Drawn drawn;
    // A set, because the same row is met again in many columns and must count once.
    QSet<int> rows;
    for (int x = 0; x < picture.width(); ++x) {
        bool column = false;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            column = true;
            rows.insert(y);
            // The mask drops the alpha byte, so a half-transparent pixel of the right colour still
            // passes.
            drawn.onlyTheColour = drawn.onlyTheColour && (pixel & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
        drawn.columns += column ? 1 : 0;
    }
    drawn.rows = rows.size();
    return drawn;
}

} // namespace

// The waveform picture generator with the real ffmpeg tool on short
// recordings, and with stand-ins for a tool that is missing, fails or hangs.
class TestWavesPic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void arguments_data();
    void arguments();
    void refusedRequests_data();
    void refusedRequests();
    void pictures_data();
    void pictures();
    void failuresReportOnceWithoutPicture_data();
    void failuresReportOnceWithoutPicture();
    void eachRequestReportsToItsOwnCaller();
    void destroyingTheGeneratorEndsItsTool();

private:
    QString media(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Stays false if one of the recordings could not be made; the tests that depend on them then
    // skip instead of failing.
    bool m_haveTool = false;
};

void TestWavesPic::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The chain stops at the first failure. The four files are a tone, silence, a video without
    // sound, and an mp4 that is cut in half below.
    m_haveTool =
        makeMedia({"-f", "lavfi", "-i", "sine=f=440:d=2", "-c:a", "aac", media("sine.m4a")})
        && makeMedia({"-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono", "-t", "2", "-c:a", "aac", media("silent.m4a")})
        && makeMedia({"-f", "lavfi", "-i", "testsrc=s=160x120:r=10:d=1", "-c:v", "mpeg4", media("mute.mp4")})
        && makeMedia({"-f", "lavfi", "-i", "sine=f=440:d=2", "-c:a", "aac", media("whole.mp4")});
    if (!m_haveTool)
        return;
    QFile whole(media("whole.mp4"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile truncated(media("truncated.mp4"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // ffmpeg by default writes the index of an mp4 at its end, so the first half lacks what is
    // needed to read it.
    truncated.write(whole.read(whole.size() / 2));
    QFile text(media("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a recording\n");
}

void TestWavesPic::arguments_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("filter");

    // The tail shared by every expected filter; arg() puts the width in, so 720 gives "s=720x50".
    const QString end = QStringLiteral("volume=10dB[b];[b]showwavespic=s=%1x50:colors=0x8EAFFF");
    QTest::newRow("one file") << QStringList{"/r/a.mp4"} << 720 << QStringList{"/r/a.mp4"}
                              << "[ 0:a:0]" + end.arg(720);
    // Each file adds its first audio stream as an input label, and concat joins them with n equal
    // to the number of files. A single file goes straight to the volume step.
    QTest::newRow("three files") << QStringList{"/r/a.mp4", "/r/b.mp4", "/r/c.mp4"} << 720
                                 << QStringList{"/r/a.mp4", "/r/b.mp4", "/r/c.mp4"}
                                 << "[ 0:a:0][ 1:a:0][ 2:a:0]concat=n=3:v=0:a=1[a];[a]" + end.arg(720);
    QTest::newRow("width 1280") << QStringList{"/r/a.mp4"} << 1280 << QStringList{"/r/a.mp4"}
                                << "[ 0:a:0]" + end.arg(1280);
    // The file: prefix makes the tool read the text as an input name and not as an option.
    QTest::newRow("path starting with -") << QStringList{"-filter_complex"} << 720
                                          << QStringList{"file:-filter_complex"} << "[ 0:a:0]" + end.arg(720);
    // With the prefix the whole text is a local file name, so no network address is opened.
    QTest::newRow("path read as a protocol") << QStringList{"http://host/a.m3u8"} << 720
                                             << QStringList{"file:http://host/a.m3u8"} << "[ 0:a:0]" + end.arg(720);
}

void TestWavesPic::arguments()
{
    QFETCH(QStringList, files);
    QFETCH(int, width);
    QFETCH(QStringList, inputs);
    QFETCH(QString, filter);

    const QString png = QStringLiteral("/tmp/w/wave-1.png");
    const QStringList arguments = CGenWavesPic::ffmpegArguments(files, png, kColour, width);
    QStringList given;
    // Visits each -i in turn: the text after it is the input, and the two arguments before it must
    // limit the protocols to file. The options have to stand before each input because ffmpeg
    // applies them to the next one only.
    for (int i = arguments.indexOf(QStringLiteral("-i")); i >= 0; i = arguments.indexOf(QStringLiteral("-i"), i + 1)) {
        QCOMPARE(arguments.mid(i - 2, 2), (QStringList{"-protocol_whitelist", "file"}));
        given << arguments.value(i + 1);
    }
    QCOMPARE(given, inputs);
    QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-filter_complex")) + 1), filter);
    QCOMPARE(arguments.count(png), 1);
    // Takes the two arguments just before the output path; -update 1 tells ffmpeg to write a
    // single image under that exact name.
    QCOMPARE(arguments.mid(arguments.indexOf(png) - 2, 2), (QStringList{"-update", "1"}));
}

void TestWavesPic::refusedRequests_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("width");

    const QStringList one{QStringLiteral("/r/a.mp4")};
    QTest::newRow("no files") << QStringList() << kColour << 720;
    QTest::newRow("width 0") << one << kColour << 0;
    QTest::newRow("width -720") << one << kColour << -720;
    // One above the limit, the smallest width that is too large.
    QTest::newRow("width too large") << one << kColour << CGenWavesPic::kMaxWidth + 1;
    // The colour becomes part of the filter text, where brackets and semicolons would add further
    // filters, so such a value must be refused.
    QTest::newRow("colour with a filter") << one << "red[x];[x]amovie=/etc/passwd" << 720;
    QTest::newRow("empty colour") << one << QString() << 720;
}

void TestWavesPic::refusedRequests()
{
    QFETCH(QStringList, files);
    QFETCH(QString, colour);
    QFETCH(int, width);

    CGenWavesPic generator;
    QSignalSpy ready(&generator, &CGenWavesPic::PngReady);
    QString png = QStringLiteral("untouched");
    // A refusal shows in the return value alone: the path variable keeps its text and no signal
    // follows.
    QVERIFY(!generator.generateWavesPic(variants(files), {}, png, colour, width));
    QCOMPARE(png, QStringLiteral("untouched"));
    // Spins the event loop for a while, so a report that was merely delayed would be noticed.
    QVERIFY(!ready.wait(300));
}

void TestWavesPic::pictures_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("minColumns");
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");

    // The tone should fill nearly all 720 columns; the upper row limit is the picture height of
    // 50.
    QTest::newRow("sine tone") << QStringList{"sine.m4a"} << 715 << 720 << 6 << 50;
    // Silence may be drawn as one flat line or not at all, hence any number of columns but at most
    // one row.
    QTest::newRow("silence is flat") << QStringList{"silent.m4a"} << 0 << 720 << 0 << 1;
    // Two seconds of tone and two of silence share the width, so about 360 of the 720 columns are
    // drawn; the range allows 20 either way.
    QTest::newRow("tone then silence") << QStringList{"sine.m4a", "silent.m4a"} << 340 << 380 << 6 << 50;
}

void TestWavesPic::pictures()
{
    QFETCH(QStringList, files);
    QFETCH(int, minColumns);
    QFETCH(int, maxColumns);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recordings");

    QStringList paths;
    for (const QString &file : qAsConst(files))
        paths << media(file);
    CGenWavesPic generator;
    QSignalSpy ready(&generator, &CGenWavesPic::PngReady);
    QString png;
    QVERIFY(generator.generateWavesPic(variants(paths), {QVariant(2000)}, png, kColour, 720));
    // The path is already known when the call returns, although the picture is not written until
    // the signal arrives.
    QCOMPARE(QFileInfo(png).suffix(), QStringLiteral("png"));
    QVERIFY(QFileInfo(png).absolutePath().startsWith(QDir::tempPath()));
    QVERIFY(ready.wait(TestSuite::guardMs(kReportMs)));
    QCOMPARE(ready.first().first().toString(), png);

    const QImage picture(png);
    QCOMPARE(picture.size(), QSize(720, CGenWavesPic::kHeight));
    const Drawn drawn = drawnPart(picture, 0x8EAFFF);
    QVERIFY2(drawn.columns >= minColumns && drawn.columns <= maxColumns, qPrintable(QString::number(drawn.columns)));
    QVERIFY2(drawn.rows >= minRows && drawn.rows <= maxRows, qPrintable(QString::number(drawn.rows)));
    QVERIFY(drawn.onlyTheColour);
    // A request reports once, so nothing more may follow.
    QVERIFY(!ready.wait(300));
}

void TestWavesPic::failuresReportOnceWithoutPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("tool");   // empty: the real one

    QTest::newRow("missing file") << "missing.m4a" << QByteArray();
    QTest::newRow("not media") << "notes.txt" << QByteArray();
    QTest::newRow("no sound") << "mute.mp4" << QByteArray();
    QTest::newRow("truncated") << "truncated.mp4" << QByteArray();
    // The word "missing" is not a script: the test turns it into an empty one, which leaves no
    // tool on PATH.
    QTest::newRow("no tool") << "sine.m4a" << QByteArray("missing");
    QTest::newRow("tool fails") << "sine.m4a" << QByteArray("exit 1");
    // A successful exit code is not enough; without a picture the request still counts as failed.
    QTest::newRow("tool writes nothing") << "sine.m4a" << QByteArray("exit 0");
    // $$ is the shell's own process id, so the tool ends by a signal and not by an exit code.
    QTest::newRow("tool crashes") << "sine.m4a" << QByteArray("kill -SEGV $$");
}

void TestWavesPic::failuresReportOnceWithoutPicture()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, tool);
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recordings");

    // Declared before the generator, so it is destroyed after it and the changed PATH lasts for
    // the whole run.
    std::unique_ptr<ToolOnPath> standIn;
    if (!tool.isEmpty())
        standIn = std::make_unique<ToolOnPath>(tool == "missing" ? QByteArray() : tool);
    CGenWavesPic generator;
    QSignalSpy ready(&generator, &CGenWavesPic::PngReady);
    QString png;
    QVERIFY(generator.generateWavesPic({media(file)}, {}, png, kColour, 720));
    // Even when the tool cannot start, the report comes after the call has returned, when the
    // caller already holds the path.
    QCOMPARE(ready.count(), 0);
    QVERIFY(ready.wait(TestSuite::guardMs(kReportMs)));
    // An empty path is the sign of failure, and no partial picture may be left at the promised
    // one.
    QCOMPARE(ready.first().first().toString(), QString());
    QVERIFY(!QFileInfo::exists(png));
    QVERIFY(!ready.wait(300));
}

void TestWavesPic::eachRequestReportsToItsOwnCaller()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recordings");
    CGenWavesPic first;
    CGenWavesPic second;
    QSignalSpy firstReady(&first, &CGenWavesPic::PngReady);
    QSignalSpy secondReady(&second, &CGenWavesPic::PngReady);
    // Three requests go to one generator without waiting, and the loop's reference stores each
    // returned path in its own entry.
    QStringList firstPictures{QString(), QString(), QString()};
    for (QString &png : firstPictures)
        QVERIFY(first.generateWavesPic({media("sine.m4a")}, {}, png, kColour, 720));
    QString secondPicture;
    // A width of 360 sets this picture apart from the three of the first generator.
    QVERIFY(second.generateWavesPic({media("silent.m4a")}, {}, secondPicture, kColour, 360));

    // Three reports from the first generator and one from the second.
    QTRY_COMPARE_WITH_TIMEOUT(firstReady.count() + secondReady.count(), 4, TestSuite::guardMs(kReportMs));
    QStringList firstReported;
    for (const QList<QVariant> &report : qAsConst(firstReady))
        firstReported << report.first().toString();
    // Compared as sets because the requests may finish in any order.
    QCOMPARE(QSet<QString>(firstReported.cbegin(), firstReported.cend()),
             QSet<QString>(firstPictures.cbegin(), firstPictures.cend()));
    // The number of entries removed; it must be 0, since the sets above would hide a path reported
    // twice.
    QCOMPARE(firstReported.removeDuplicates(), 0);
    QCOMPARE(secondReady.count(), 1);
    QCOMPARE(secondReady.first().first().toString(), secondPicture);
    QCOMPARE(QImage(secondPicture).width(), 360);
}

void TestWavesPic::destroyingTheGeneratorEndsItsTool()
{
    // exec replaces the shell with sleep under the same process id, so the id in the file is that
    // of the tool itself. The script ignores its arguments, so this test needs neither the real
    // ffmpeg nor the recording.
    ToolOnPath standIn("echo $$ > @DIR@/pid; exec /bin/sleep 30");
    auto generator = std::make_unique<CGenWavesPic>();
    int reports = 0;
    connect(generator.get(), &CGenWavesPic::PngReady, this, [&reports] { ++reports; });
    QString png;
    QVERIFY(generator->generateWavesPic({media("sine.m4a")}, {}, png, kColour, 720));
    QFile pidFile(standIn.filePath(QStringLiteral("pid")));
    // The id is written only after the process has started, so the test waits until the file has
    // content.
    QTRY_VERIFY_WITH_TIMEOUT(pidFile.size() > 0, TestSuite::guardMs(10000));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    QVERIFY(pid > 0);
    // Signal 0 delivers nothing and only tells whether the process exists.
    QCOMPARE(::kill(pid, 0), 0);

    generator.reset();
    // Checked without waiting: when the destructor returns, the tool must have ended and been
    // reaped, because an unreaped process would still be found.
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
    // The folder made for the picture goes with the generator.
    QVERIFY(!QFileInfo::exists(QFileInfo(png).absolutePath()));
    // Gives a late report the chance to arrive; a destroyed generator must not send one.
    QTest::qWait(300);
    QCOMPARE(reports, 0);
}

OCUVI_TEST_CLASS(TestWavesPic)
#include "tst_wavespic.moc"
