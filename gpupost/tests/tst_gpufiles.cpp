/*
 * Checks where gpupost's log lines end up, how its resource folder is chosen, and what its image
 * reader and writer accept. Settings made through static calls would outlast a test, so the log
 * and resource folder tests run in child processes. For the log, runLogChild starts this program
 * again in the gpupost-log mode, logChild provokes the errors there, and the parent examines the
 * streams and files left behind. The image tests write into a temporary folder through
 * WriteImgFile or QFile and read back through ReadImgFile and ReadImgDstN.
 */
#include "GpuReference.h"
#include "LogLines.h"
#include "TestSuite.h"
#include "gpupost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using VYOAICL::gpupost;
using VYOAICL::uchar;

// The log's routes and limits, the resource folder, and image files in and
// out, hostile ones included.
class TestGpuFiles : public QObject
{
    Q_OBJECT

private slots:
    void logRoutes_data();
    void logRoutes();
    void resourceFolder();
    void roundTrip_data();
    void roundTrip();
    void readChannels_data();
    void readChannels();
    void hostileFiles_data();
    void hostileFiles();
    void writeRefusals();
};

namespace {

// argv: the mode. An object whose set-up fails logs errors (level 100) and
// tracing (level 400) without a callback, unless the mode gives it one.
int logChild(int argc, char **argv)
{
    const char *mode = argc > 2 ? argv[2] : "";
    if (std::strcmp(mode, "block") == 0)
        gpupost::SetBlockLogLevel(100);
    // The limit and the block level are set before the object exists, so they hold for the first
    // line it logs.
    if (std::strcmp(mode, "two writes") == 0)
        gpupost::SetMaxWriteLogNum(2);
    const bool callback = std::strcmp(mode, "callback") == 0;
    // Index 99 names no device, so the set-up fails with the index error that the tests search
    // for.
    gpupost post(nullptr, callback ? LogLines::callback() : nullptr, 0, 99);
    GpuReference::Image image = GpuReference::noise(4, 4, 1, 1);
    for (int i = 0; i < 3; ++i)
        post.Erosion(image.data(), 3, 4, 4, 1);
    // LogLines is filled through the callback alone, so it must hold one index error for each of
    // the three Erosion calls in that mode and none in the others. The result becomes the exit
    // code that runLogChild checks.
    return LogLines::count(QStringLiteral("Invalid device index")) == (callback ? 3 : 0) ? 0 : 1;
}

// The name has to match the first argument that runLogChild passes; the mode follows it as
// argv[2].
OCUVI_TEST_CHILD_MODE("gpupost-log", logChild)

struct ChildRun
{
    QString out;
    QString err;
    QString logFile;
    // Starts as true so that a run which never got as far as looking for the file cannot pass for
    // a clean working folder.
    bool logInWorkingFolder = true;
};

// Runs one log mode in a process of its own and gathers all the places a line could have gone:
// both streams, the log file in the cache folder and a stray log.txt in the working folder.
ChildRun runLogChild(const QString &mode)
{
    QTemporaryDir cache, working;
    // Declared after the folders and so destroyed before them: a child still running after a
    // timeout is killed before its folders are removed.
    QProcess child;
    // setProcessEnvironment replaces the whole environment, so the current one is copied first and
    // only the cache folder is redirected, away from the user's own log.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(working.path());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("gpupost-log"), mode});
    ChildRun run;
    if (!child.waitForFinished(TestSuite::guardMs(60000)) || child.exitCode() != 0) {
        // logRoutes compares err with exactly this text, so the two strings must stay the same.
        run.err = QStringLiteral("child failed");
        return run;
    }
    run.out = QString::fromUtf8(child.readAllStandardOutput());
    run.err = QString::fromUtf8(child.readAllStandardError());
    QFile log(cache.path() + QStringLiteral("/Ocuvi/gpupost/log.txt"));
    if (log.open(QIODevice::ReadOnly))
        run.logFile = QString::fromUtf8(log.readAll());
    run.logInWorkingFolder = QFile::exists(working.path() + QStringLiteral("/log.txt"));
    return run;
}

// A smooth ramp, which suits lossy JPEG. In the fixtures used here the sum stays within a byte: at
// 24 x 16 with three channels the largest is 23 * 4 + 15 * 2 + 2 * 30 = 182.
GpuReference::Image gradient(int w, int h, int n)
{
    GpuReference::Image image(size_t(w) * size_t(h) * size_t(n));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < n; ++c)
                image[(size_t(y) * size_t(w) + size_t(x)) * size_t(n) + size_t(c)] = uchar(x * 4 + y * 2 + c * 30);
    return image;
}

// Builds the start of a PNG file with any claimed size and no pixel data behind it, so a reader
// has to judge the size before it allocates.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // The explicit lengths matter for the pieces with zero bytes in them: without a length
    // QByteArray would stop at the first one.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += QByteArray("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first: 100000 becomes 00 01 86 a0.
    for (quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((v >> shift) & 0xff);
    bytes += QByteArray("\x08\x06\0\0\0", 5);
    return bytes + QByteArray(4, '\0');
}

} // namespace

// Each row states whether the console gets the lines, how many index errors the log file holds and
// how many lines were written to it.
void TestGpuFiles::logRoutes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("console");
    QTest::addColumn<int>("indexErrors");
    QTest::addColumn<int>("writes");   // lines written to the log file; -1: not counted
    // Three set-ups fail, each logging its index error among others at level 100.
    QTest::newRow("default levels") << "default" << true << 3 << -1;
    QTest::newRow("blocked from level 100") << "block" << false << 0 << 0;
    // The limit holds for the file alone. The console still gets everything, and of the two lines
    // in the file one is the index error.
    QTest::newRow("two log-file writes at most") << "two writes" << true << 1 << 2;
    QTest::newRow("a callback takes everything") << "callback" << false << 0 << 0;
}

void TestGpuFiles::logRoutes()
{
    QFETCH(QString, mode);
    QFETCH(bool, console);
    QFETCH(int, indexErrors);
    QFETCH(int, writes);
    const ChildRun run = runLogChild(mode);
    QVERIFY2(run.err != QLatin1String("child failed"), "the child failed");
    const QString error = QStringLiteral("Invalid device index provided for cl_util_get_device().");
    QCOMPARE(run.err.contains(error), console);
    QVERIFY(!run.out.contains(error));
    // The tracing goes to standard output and the errors to standard error, so each stream is
    // searched for its own text.
    QCOMPARE(run.out.contains(QStringLiteral("run into _Erosion.")), console);
    QCOMPARE(run.logFile.count(error), indexErrors);
    // Written lines are counted by their separator, which the dashed line at the top of the file
    // does not contain.
    if (writes >= 0)
        QCOMPARE(run.logFile.count(QStringLiteral(" | ")), writes);
    if (indexErrors > 0) {
        QVERIFY(run.logFile.startsWith(QStringLiteral("--------------------------------\n")));
        // Tracing at level 400 shows on the console but must not reach the file at the default
        // levels.
        QVERIFY(!run.logFile.contains(QStringLiteral("run into")));
        QVERIFY(run.logFile.contains(QStringLiteral(" | Invalid device index")));
    }
    QVERIFY(!run.logInWorkingFolder);
}

void TestGpuFiles::resourceFolder()
{
    // The parent only starts the child and returns. The child comes through here again with
    // inChild true and does the work, so the changed folder never affects the other tests of this
    // program.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestGpuFiles", "resourceFolder"));
        return;
    }
    QTemporaryDir root;
    const QString made = root.path() + QStringLiteral("/made");
    gpupost::SetGpuClResPath(made.toUtf8().constData());
    QCOMPARE(QString::fromUtf8(gpupost::GetGpuClResPath()), made + QLatin1Char('/'));
    QVERIFY(QFileInfo(made).isDir());
    QCOMPARE(QString::fromUtf8(gpupost::GetResFile("pp2")), made + QStringLiteral("/pp2"));
    // Empty and null paths are ignored, so the folder set before stays in force.
    gpupost::SetGpuClResPath("");
    gpupost::SetGpuClResPath(nullptr);
    QCOMPARE(QString::fromUtf8(gpupost::GetGpuClResPath()), made + QLatin1Char('/'));
    // A folder that cannot be made leaves the per-user one, never the working folder.
    gpupost::SetGpuClResPath("/proc/no-such-folder/gpu-cl-res");
    const QString fallback = QString::fromUtf8(gpupost::GetGpuClResPath());
    QVERIFY2(fallback.endsWith(QStringLiteral("/Ocuvi/gpupost/gpu-cl-res/")), qPrintable(fallback));
    QVERIFY(QFileInfo(fallback).isDir());
}

void TestGpuFiles::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("png, four channels") << "a.png" << 4 << 0;
    QTest::newRow("png, gray") << "b.png" << 1 << 0;
    QTest::newRow("PNG in capitals") << "C.PNG" << 3 << 0;
    QTest::newRow("bmp") << "d.bmp" << 3 << 0;
    // JPEG does not keep exact values, so up to 24 steps a byte are accepted; the other formats
    // must give back every byte.
    QTest::newRow("jpeg, lossy") << "e.jpg" << 3 << 24;
}

void TestGpuFiles::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(int, channels);
    QFETCH(int, tolerance);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(name));
    GpuReference::Image image = gradient(24, 16, channels);
    gpupost::WriteImgFile(path.constData(), image.data(), 24, 16, channels);
    int w = 0, h = 0, n = 0;
    uchar *read = gpupost::ReadImgFile(path.constData(), w, h, n);
    QVERIFY(read);
    QCOMPARE(w, 24);
    QCOMPARE(h, 16);
    QCOMPARE(n, channels);
    QVERIFY2(GpuReference::maxDiff(read, image, n) <= tolerance,
             qPrintable(QString::number(GpuReference::maxDiff(read, image, n))));
    // The call takes the pointer by reference and clears it, which the next check relies on.
    gpupost::FreeTexData(read);
    QVERIFY(!read);
}

void TestGpuFiles::readChannels_data()
{
    QTest::addColumn<int>("fileChannels");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("firstPixel");
    // The first pixel of the gradient is (0, 30, 60, 90) in as many channels as written.
    QTest::newRow("four to three") << 4 << 3 << 3 << QByteArray("\x00\x1e\x3c", 3);
    // One channel means the first one, 0, and not an average, which would be above 0.
    QTest::newRow("four to one") << 4 << 1 << 1 << QByteArray("\x00", 1);
    QTest::newRow("gray to four") << 1 << 4 << 4 << QByteArray("\x00\x00\x00\xff", 4);
    QTest::newRow("gray to three") << 1 << 3 << 3 << QByteArray("\x00\x00\x00", 3);
    QTest::newRow("three to four") << 3 << 4 << 4 << QByteArray("\x00\x1e\x3c\xff", 4);
    // Two is not honoured and the file's own four channels come back, the last being 0x5a = 90.
    QTest::newRow("two is not a choice") << 4 << 2 << 4 << QByteArray("\x00\x1e\x3c\x5a", 4);
}

void TestGpuFiles::readChannels()
{
    QFETCH(int, fileChannels);
    QFETCH(int, wanted);
    QFETCH(int, channels);
    QFETCH(QByteArray, firstPixel);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("f.png")));
    GpuReference::Image image = gradient(5, 3, fileChannels);
    gpupost::WriteImgFile(path.constData(), image.data(), 5, 3, fileChannels);
    int w = 0, h = 0, n = 0;
    uchar *read = gpupost::ReadImgDstN(path.constData(), w, h, n, wanted);
    QVERIFY(read);
    QCOMPARE(n, channels);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(read), channels), firstPixel);
    // The last pixel too: every pixel is converted.
    const size_t last = size_t(w * h - 1);
    // The last of the 15 pixels is at x 4, y 2, so its first channel is 4 * 4 + 2 * 2 = 20 in both
    // layouts.
    QCOMPARE(int(read[last * size_t(channels)]), int(image[last * size_t(fileChannels)]));
    gpupost::FreeTexData(read);
}

void TestGpuFiles::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a header claiming 100000 x 100000") << pngHeader(100000, 100000);
    QTest::newRow("a header claiming 0 x 5") << pngHeader(0, 5);
    QTest::newRow("text") << QByteArray("not a picture at all\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray("truncated");   // replaced by half of a real PNG below
}

void TestGpuFiles::hostileFiles()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.png"));
    // The row holds only a marker, as a real PNG has to be written first. Half of it keeps a valid
    // header but loses part of the pixel data.
    if (content == "truncated") {
        GpuReference::Image image = GpuReference::noise(32, 32, 4, 3);
        gpupost::WriteImgFile(QFile::encodeName(path).constData(), image.data(), 32, 32, 4);
        QFile whole(path);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        content = whole.readAll();
        content.truncate(content.size() / 2);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // The -1 shows that a failed read sets the width to 0 rather than leaving the caller's value.
    int w = -1, h = -1, n = -1;
    QVERIFY(!gpupost::ReadImgFile(QFile::encodeName(path).constData(), w, h, n));
    QVERIFY(!gpupost::ReadImgDstN(QFile::encodeName(path).constData(), w, h, n, 4));
    QCOMPARE(w, 0);
    QVERIFY(!gpupost::ReadImgFile(QFile::encodeName(folder.filePath(QStringLiteral("missing.png"))).constData(), w, h,
                                  n));
    QVERIFY(!gpupost::ReadImgFile(nullptr, w, h, n));
}

void TestGpuFiles::writeRefusals()
{
    QTemporaryDir folder;
    GpuReference::Image image = gradient(4, 4, 3);
    // An unsupported suffix, a name with no suffix at all, and a folder that does not exist.
    const QStringList names = {QStringLiteral("a.tga"), QStringLiteral("png"), QStringLiteral("missing/b.png")};
    for (const QString &name : names)
        gpupost::WriteImgFile(QFile::encodeName(folder.filePath(name)).constData(), image.data(), 4, 4, 3);
    gpupost::WriteImgFile(QFile::encodeName(folder.filePath(QStringLiteral("c.png"))).constData(), nullptr, 4, 4, 3);
    gpupost::WriteImgFile(QFile::encodeName(folder.filePath(QStringLiteral("d.png"))).constData(), image.data(), 0, 4, 3);
    gpupost::WriteImgFile(nullptr, image.data(), 4, 4, 3);
    // Folders are listed too, so the writer must not have created the missing one either.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

OCUVI_TEST_CLASS(TestGpuFiles)
#include "tst_gpufiles.moc"
