/*
 * Checks that compiled OpenCL programs are written to a cache folder, loaded by the next process
 * and rebuilt when the cached file is damaged. The test program serves as its own child:
 * runChild() starts it in the "gpupost-cache" mode, cacheChild() runs one operation, and the
 * parent judges the printed log. initTestCase() fills m_prepared once with a pp2 and a pp4 file,
 * and the later tests borrow names and bytes from there. New processes are needed because set-up
 * is shared within one, which would hide a second load.
 */
#include "GpuReference.h"
#include "TestSuite.h"
#include "gpupost.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>

using VYOAICL::gpupost;

// The program-binary cache across processes: each run is a new process of
// this program, set up once with the folder it is given.
class TestProgramCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenThenReused();
    void damagedCacheIsRebuilt_data();
    void damagedCacheIsRebuilt();
    void workingFolderIsNeverSearched();

private:
    QTemporaryDir m_prepared;
};

namespace {

// Handed to gpupost as a void pointer, so the compiler cannot check the signature; it has to stay
// the one the library calls. The text is written as it comes, without an added line end.
int printLine(int, const char *text)
{
    std::fputs(text, stdout);
    return 0;
}

// argv: folder ("-" for the default one), then "blur" (program pp2) or
// "blend" (pp4). Prints the object's log and the resource folder.
int cacheChild(int argc, char **argv)
{
    // argv[1] is the mode name, so folder and operation are argv[2] and argv[3]. Exit code 2 means
    // missing arguments, 1 a failed operation.
    if (argc < 4)
        return 2;
    // The folder is set before the operation, because set-up is when the cache is read and
    // written.
    if (std::strcmp(argv[2], "-") != 0)
        gpupost::SetGpuClResPath(argv[2]);
    gpupost post(nullptr, reinterpret_cast<void *>(&printLine));
    GpuReference::Image a = GpuReference::noise(6, 4, 4, 1), b = a;
    const bool blur = std::strcmp(argv[3], "blur") == 0;
    // Any word other than "blur" runs the blend.
    const bool done = blur ? post.BlurBox(a.data(), 3, 6, 4, 4) : post.Blend2(a.data(), b.data(), 6, 4, 4);
    std::printf("resource folder: %s\n", gpupost::GetGpuClResPath());
    return done ? 0 : 1;
}

OCUVI_TEST_CHILD_MODE("gpupost-cache", cacheChild)

QString runChild(const QString &folder, const QString &program, const QString &workingFolder = QString())
{
    // Standard output and standard error are merged, so a message is found whichever of them it
    // was written to.
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("gpupost-cache"), folder, program});
    // A timeout or a non-zero exit code is returned as text, not raised. Callers look for success
    // lines and print the output when one is absent, so the reason ends up in the test report.
    if (!child.waitForFinished(TestSuite::guardMs(120000)) || child.exitCode() != 0)
        return QStringLiteral("child failed: ") + QString::fromUtf8(child.readAll());
    return QString::fromUtf8(child.readAll());
}

// Gives the path only when exactly one file matches, for example pp2-*.bin. None or several give
// an empty string, so a second file under another name counts as a failure too.
QString onlyFile(const QString &folder, const QString &program)
{
    const QStringList files = QDir(folder).entryList({program + QStringLiteral("-*.bin")}, QDir::Files);
    return files.size() == 1 ? folder + QLatin1Char('/') + files.first() : QString();
}

// A binary of the given bytes with an intact check trailer, as the library
// writes one.
QByteArray withTrailer(const QByteArray &binary)
{
    // The trailer is 48 bytes: an 8-byte marker, the length in 8 bytes and a 32-byte SHA-256 of
    // the binary alone.
    QByteArray file = binary + QByteArray("OCUVICL1");
    // The length goes lowest byte first: 4096 is 0x1000, giving 00 10 and then six zero bytes.
    for (int i = 0; i < 8; ++i)
        file += char((quint64(binary.size()) >> (8 * i)) & 0xff);
    return file + QCryptographicHash::hash(binary, QCryptographicHash::Sha256);
}

QByteArray binaryOf(const QString &cacheFile)
{
    QFile file(cacheFile);
    file.open(QIODevice::ReadOnly);
    // Cuts off the 8 + 8 + 32 = 48 bytes that withTrailer() adds; the file must be at least that
    // long.
    return file.readAll().chopped(48);
}

} // namespace

void TestProgramCache::initTestCase()
{
    QVERIFY(m_prepared.isValid());
    // Each program is built in its own child but into the same folder, so the two files must
    // differ in name.
    for (const char *program : {"blur", "blend"}) {
        const QString output = runChild(m_prepared.path(), QLatin1String(program));
        QVERIFY2(output.contains(QStringLiteral("written success")), qPrintable(output));
    }
    QVERIFY(!onlyFile(m_prepared.path(), QStringLiteral("pp2")).isEmpty());
    QVERIFY(!onlyFile(m_prepared.path(), QStringLiteral("pp4")).isEmpty());
}

void TestProgramCache::writtenThenReused()
{
    // A new, empty folder makes the first run miss the cache for certain.
    QTemporaryDir folder;
    const QString first = runChild(folder.path(), QStringLiteral("blur"));
    QVERIFY2(first.contains(QStringLiteral("No suitable file")) && first.contains(QStringLiteral("written success")),
             qPrintable(first));
    const QString file = onlyFile(folder.path(), QStringLiteral("pp2"));
    QVERIFY(!file.isEmpty());
    // The name tells the device apart, without a path character of its name.
    QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("pp2-64-")));
    const QString second = runChild(folder.path(), QStringLiteral("blur"));
    QVERIFY2(second.contains(QStringLiteral("EroDila _init success.")), qPrintable(second));
    // Reuse is shown by what is absent: no miss, no error and no second write.
    for (const char *line : {"No suitable file", "error", "written"})
        QVERIFY2(!second.contains(QLatin1String(line)), qPrintable(second));
}

// The expected line shows how far a damaged file gets. The first three rows break the trailer and
// are stopped while the file is read. The last two carry a correct trailer, so only OpenCL can
// refuse them: garbage when the program is created, the pp4 binary when it is built.
void TestProgramCache::damagedCacheIsRebuilt_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("line");
    QTest::newRow("cut in half") << "cut" << "_read_binary_file";
    QTest::newRow("a byte flipped") << "flip" << "_read_binary_file";
    QTest::newRow("empty") << "empty" << "_read_binary_file";
    QTest::newRow("garbage with an intact trailer") << "garbage" << "clCreateProgramWithBinary";
    QTest::newRow("another program's binary") << "other" << "my_cl_build_program error";
}

void TestProgramCache::damagedCacheIsRebuilt()
{
    QFETCH(QString, damage);
    QFETCH(QString, line);
    QTemporaryDir folder;
    const QString prepared = onlyFile(m_prepared.path(), QStringLiteral("pp2"));
    // The damaged file keeps the prepared name; under another one the child would find no file and
    // the damage would go untested.
    const QString file = folder.path() + QLatin1Char('/') + QFileInfo(prepared).fileName();
    QFile source(prepared);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // The flipped byte sits at a third of the file, which lies in the binary and not in the
    // trailer for a file over 72 bytes. XOR with 0x40 always changes the byte and leaves the
    // length alone, so the hash has to catch it.
    if (damage == QLatin1String("cut"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("flip"))
        bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x40);
    else if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("garbage"))
        bytes = withTrailer(QByteArray(4096, 'A'));
    else
        bytes = withTrailer(binaryOf(onlyFile(m_prepared.path(), QStringLiteral("pp4"))));
    QFile target(file);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write(bytes);
    // Closed before the child starts, so that all bytes are on disk when it reads them.
    target.close();

    const QString output = runChild(folder.path(), QStringLiteral("blur"));
    // All three lines are needed: the damage was noticed, a new file was written and set-up still
    // succeeded.
    QVERIFY2(output.contains(line) && output.contains(QStringLiteral("written success"))
                 && output.contains(QStringLiteral("EroDila _init success.")),
             qPrintable(output));
    // Rewritten whole: the next process loads it.
    const QString next = runChild(folder.path(), QStringLiteral("blur"));
    QVERIFY2(!next.contains(QStringLiteral("error")) && !next.contains(QStringLiteral("written")), qPrintable(next));
}

void TestProgramCache::workingFolderIsNeverSearched()
{
    QTemporaryDir working;
    const QString planted = working.path() + QStringLiteral("/gpu-cl-res");
    QVERIFY(QDir().mkpath(planted));
    const QString prepared = onlyFile(m_prepared.path(), QStringLiteral("pp2"));
    QFile file(planted + QLatin1Char('/') + QFileInfo(prepared).fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The planted file has the right name and a correct trailer, so had the folder been searched,
    // the file would have been read and left its path or an error in the log.
    file.write(withTrailer(QByteArray(4096, 'A')));
    file.close();

    // "-" leaves the resource folder at its default, and the child starts inside the folder with
    // the planted file.
    const QString output = runChild(QStringLiteral("-"), QStringLiteral("blur"), working.path());
    QVERIFY2(output.contains(QStringLiteral("EroDila _init success.")), qPrintable(output));
    QVERIFY2(!output.contains(working.path()) && !output.contains(QStringLiteral("./gpu-cl-res")), qPrintable(output));
    // XDG_CACHE_HOME has to be set for the test run. cleanPath drops a final slash, so "/tmp/c/"
    // does not lead to a double slash in the expected path.
    const QString expected = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"))) + QStringLiteral("/Ocuvi/gpupost/gpu-cl-res/");
    QVERIFY2(output.contains(QStringLiteral("resource folder: ") + expected), qPrintable(output));
}

OCUVI_TEST_CLASS(TestProgramCache)
#include "tst_programcache.moc"
