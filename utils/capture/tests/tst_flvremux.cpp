/*
 * Checks turning an FLV recording into an MP4. The argument list for ffmpeg and the choice of a
 * free file name are compared directly; whole runs go through the shared CTransFlv2Mp4 instance,
 * its mp4Ready signal and a frame count by ffprobe. The recording is made once with the ffmpeg
 * tool, and when that fails no case runs. All cases share one temporary folder, so the MP4 files
 * of one must be gone before the next: a leftover name would shift the name the next one expects.
 */
#include "CTransFlv2Mp4.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int kRemuxReportMs = 60000;

bool runTool(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Each check guards the next: a tool that did not start is not waited for, and the exit code
    // is read only once the process has finished.
    if (!process.waitForStarted(5000) || !process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    if (out)
        *out = process.readAllStandardOutput().trimmed();
    return true;
}

// Video frames a player decodes from the file.
int decodedFrames(const QString &path)
{
    QByteArray frames;
    // With -count_frames ffprobe decodes the stream instead of trusting the header, so frames that
    // were lost or do not decode lower the number. The csv form without a prefix leaves the bare
    // number for toInt(); -1 for a failed tool can match no expected count.
    if (!runTool(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                             "stream=nb_read_frames", "-of", "csv=p=0", path},
                 &frames))
        return -1;
    return frames.toInt();
}

// Runs the remux and waits for its one report.
QString remuxed(const QString &flv, QString &mp4Path)
{
    // The spy listens before the run starts, but wait() succeeds only on a signal that arrives
    // while it runs the event loop: a report sent from inside transFlv2Mp4() itself would count as
    // none.
    QSignalSpy ready(CTransFlv2Mp4::instance(), &CTransFlv2Mp4::mp4Ready);
    if (!CTransFlv2Mp4::instance()->transFlv2Mp4(flv, mp4Path) || !ready.wait(TestSuite::guardMs(kRemuxReportMs)))
        return QStringLiteral("<no report>");
    // An empty string is a real report, that no MP4 came out, so the failures of this helper are
    // marked texts that match neither it nor a path.
    return ready.count() == 1 ? ready.at(0).at(0).toString() : QStringLiteral("<%1 reports>").arg(ready.count());
}

} // namespace

class TestFlvRemux : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void arguments_data();
    void arguments();
    void freshNames_data();
    void freshNames();
    void remuxKeepsEveryFrame_data();
    void remuxKeepsEveryFrame();
    void unreadableFileReportsNoMp4();
    void existingMp4IsNeverWrittenOver();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_startFolder;
};

void TestFlvRemux::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_startFolder = QDir::currentPath();
    // Ten frames a second for one second give the 10 frames that decodedFrames() is compared with
    // later; change the rate or length here and those numbers must follow.
    QVERIFY2(runTool(QStringLiteral("ffmpeg"),
                     {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=160x120:r=10:d=1", "-f", "lavfi",
                      "-i", "sine=f=440:d=1", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest",
                      path("talk.flv")}),
             "ffmpeg makes the test's FLV recording");
    QVERIFY(QFile::copy(path("talk.flv"), path("-dash.flv")));
    QFile garbage(path("garbage.flv"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // A file that exists but holds no FLV header, to tell an unreadable recording from a missing
    // one.
    garbage.write(QByteArray(4096, 'x'));
}

void TestFlvRemux::cleanup()
{
    // Runs after each data row, also after a failed one, so the folder that remuxKeepsEveryFrame()
    // changes is restored wherever that case stopped.
    QDir::setCurrent(m_startFolder);
    // Only the MP4 files go; the FLV files from initTestCase() serve the later cases.
    for (const QString &mp4 : QDir(m_dir.path()).entryList({QStringLiteral("*.mp4")}, QDir::Files))
        QFile::remove(path(mp4));
}

void TestFlvRemux::arguments_data()
{
    QTest::addColumn<QString>("flv");
    QTest::addColumn<QString>("mp4");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("absolute") << "/rec/a.flv" << "/rec/a.mp4"
                              << QStringList{"-nostdin", "-n",   "-protocol_whitelist", "file", "-i", "/rec/a.flv",
                                             "-c",       "copy", "/rec/a.mp4",          "-loglevel", "error"};
    // ffmpeg would take a bare "-y.mp4" for an option; behind "file:" it can only be a file name.
    // The absolute path above begins with a slash and needs no prefix.
    QTest::newRow("relative, like an option")
        << "-y.flv" << "-y.mp4"
        << QStringList{"-nostdin", "-n",   "-protocol_whitelist", "file",      "-i", "file:-y.flv",
                       "-c",       "copy", "file:-y.mp4",         "-loglevel", "error"};
    // Without a leading slash this counts as a relative path, and the prefix keeps ffmpeg from
    // opening it over the network.
    QTest::newRow("relative, like a protocol")
        << "http://host/a.flv" << "a.mp4"
        << QStringList{"-nostdin", "-n",   "-protocol_whitelist", "file",      "-i", "file:http://host/a.flv",
                       "-c",       "copy", "file:a.mp4",          "-loglevel", "error"};
}

void TestFlvRemux::arguments()
{
    QFETCH(QString, flv);
    QFETCH(QString, mp4);
    QFETCH(QStringList, expected);
    QCOMPARE(CTransFlv2Mp4::ffmpegArguments(flv, mp4), expected);
}

void TestFlvRemux::freshNames_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList{} << QStringList{} << "talk.mp4";
    QTest::newRow("on disk") << QStringList{"talk.mp4"} << QStringList{} << "talk (1).mp4";
    // Both sources of taken names count together: talk.mp4 is on disk and talk (1).mp4 belongs to
    // a running remux, so the first free number is 2.
    QTest::newRow("on disk and running") << QStringList{"talk.mp4"} << QStringList{"talk (1).mp4"} << "talk (2).mp4";
}

void TestFlvRemux::freshNames()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, running);
    QFETCH(QString, expected);
    for (const QString &name : onDisk) {
        QFile file(path(name));
        // Opening for writing is enough to create the file; it stays empty.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSet<QString> taken;
    for (const QString &name : running)
        taken.insert(path(name));
    QCOMPARE(CTransFlv2Mp4::freshMp4Path(path("talk.flv"), taken), path(expected));
}

void TestFlvRemux::remuxKeepsEveryFrame_data()
{
    QTest::addColumn<QString>("flv");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("absolute path") << path("talk.flv") << "talk.mp4";
    QTest::newRow("relative path beginning with a dash") << "-dash.flv" << "-dash.mp4";
}

void TestFlvRemux::remuxKeepsEveryFrame()
{
    QFETCH(QString, flv);
    QFETCH(QString, expectedName);
    // The row with "-dash.flv" is looked up in the current folder, and absoluteFilePath() below
    // resolves a relative report against it too.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QString mp4Path;
    const QString reported = remuxed(flv, mp4Path);
    QCOMPARE(QFileInfo(reported).absoluteFilePath(), path(expectedName));
    // The name handed back at the start and the one reported at the end must be the same string,
    // not just lead to the same file.
    QCOMPARE(reported, mp4Path);
    QCOMPARE(decodedFrames(path(expectedName)), 10);
}

void TestFlvRemux::unreadableFileReportsNoMp4()
{
    QString mp4Path;
    QCOMPARE(remuxed(path("garbage.flv"), mp4Path), QString());
    // The chosen name is handed back even though the run then fails, so only the report tells
    // whether there is an MP4.
    QCOMPARE(mp4Path, path("garbage.mp4"));
    QCOMPARE(remuxed(path("missing.flv"), mp4Path), QString());
    QVERIFY(!QFileInfo::exists(path("missing.mp4")));
}

void TestFlvRemux::existingMp4IsNeverWrittenOver()
{
    QFile kept(path("talk.mp4"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("the presenter's own file");
    kept.close();
    QString mp4Path;
    // talk.mp4 is taken by the file above, so the remux has to move on to the next number and
    // leave that file's bytes alone.
    QCOMPARE(remuxed(path("talk.flv"), mp4Path), path("talk (1).mp4"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the presenter's own file"));
    QCOMPARE(decodedFrames(path("talk (1).mp4")), 10);
}

OCUVI_TEST_CLASS(TestFlvRemux)
#include "tst_flvremux.moc"
