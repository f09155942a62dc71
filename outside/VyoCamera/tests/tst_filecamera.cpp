// The camera OCUVI_FILE_CAMERA names: a video file played in a loop, or the
// generated pattern, listed with the video devices; a file that cannot be a
// camera is listed as unavailable with the reason and never opens.
#include "TestSuite.h"
#include "VyoExternalMediaManager.h"
#include "VyoLiveWebcam.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QByteArray kVariable = QByteArrayLiteral("OCUVI_FILE_CAMERA");
const QByteArray kDevice = QByteArrayLiteral("file-camera");

// The variable set for the holder's life.
struct NamedFileCamera
{
    explicit NamedFileCamera(const QString &value) { qputenv(kVariable.constData(), value.toLocal8Bit()); }
    // Unsets rather than restores: a value the variable had before the holder is gone afterwards.
    ~NamedFileCamera() { qunsetenv(kVariable.constData()); }
};

// Root reads whatever the modes say: the calling thread, and the threads it
// starts meanwhile, lose that right for the holder's life.
class ModesHold
{
public:
    ModesHold() { set(false); }
    ~ModesHold() { set(true); }

private:
    // Changes the effective set and leaves the permitted one alone, which is what lets set(true)
    // raise the bits again. Without these rights in the permitted set (an ordinary user) raising
    // adds nothing. Both capabilities have numbers below 32, so their bits lie in data[0]; the
    // version 3 call still needs the array of two. The 0 in the header names the calling thread.
    static void set(bool overriding)
    {
        __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        syscall(SYS_capget, &header, data);
        const quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective = overriding ? data[0].effective | (data[0].permitted & bits) : data[0].effective & ~bits;
        syscall(SYS_capset, &header, data);
    }
};

// Lists the devices anew on each call, so a later call sees what the check has found since.
// Without the camera in the list the result is a default entry, known by its empty deviceId.
VyoAVDeviceInfo fileCameraEntry()
{
    QList<VyoAVDeviceInfo> devices;
    VyoExternalMediaManager::instance()->listVideoDevices(devices);
    for (const VyoAVDeviceInfo &device : qAsConst(devices)) {
        if (device.deviceId == QLatin1String(kDevice))
            return device;
    }
    return {};
}

// The entry once its check, on a thread of its own, found a reason.
VyoAVDeviceInfo refusedEntry()
{
    VyoAVDeviceInfo entry;
    // The list can be given out before the check has ended, with no reason in it yet, so it is
    // asked for again until one shows. On a timeout the default entry goes back, and the caller's
    // comparison of the name fails.
    const bool refused = QTest::qWaitFor(
        [&entry] {
            entry = fileCameraEntry();
            return !entry.unavailable.isEmpty();
        },
        TestSuite::guardMs(30000));
    return refused ? entry : VyoAVDeviceInfo();
}

// The size asked for is that of the clips made here (160 x 120), and the tests compare the
// delivered pictures with it.
std::unique_ptr<VyoLiveWebcam> openFileCamera()
{
    VyoLiveWebcamParams params;
    params.deviceName = kDevice;
    params.width = 160;
    params.height = 120;
    params.fps = 15;
    params.mirrored = false;
    params.hardwareDecode = false;
    params.scale = 1.0;
    return std::make_unique<VyoLiveWebcam>(params);
}

// What a camera delivered, counted on its device thread.
struct Delivered
{
    // Direct connections run the lambdas in the thread that emits, without waiting for the test's
    // event loop. The counts are therefore shared between threads: the mutex guards frames and
    // last together, and failures is atomic.
    explicit Delivered(VyoLiveWebcam &camera)
    {
        QObject::connect(
            &camera, &VyoLiveWebcam::imageReady, &camera,
            [this](const QImage &image) {
                QMutexLocker lock(&mutex);
                ++frames;
                last = image;
            },
            Qt::DirectConnection);
        QObject::connect(&camera, &VyoLiveWebcam::failed, &camera, [this] { ++failures; }, Qt::DirectConnection);
    }
    int count() const
    {
        QMutexLocker lock(&mutex);
        return frames;
    }
    QImage picture() const
    {
        QMutexLocker lock(&mutex);
        return last;
    }
    mutable QMutex mutex;
    int frames = 0;
    QImage last;
    std::atomic<int> failures{0};
};

// True when the tool started, ended by itself within 60 s and returned 0. The -y lets it overwrite
// a file of that name instead of asking.
bool ffmpeg(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// A short write counts as a failure; an empty array writes 0 of 0 bytes and succeeds, which makes
// the "empty" file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFileCamera : public QObject
{
    Q_OBJECT

private slots:
    void notNamedNotListed();
    void clipPlaysInALoop_data();
    void clipPlaysInALoop();
    void pipeInTheFilesPlace();
    void patternKeyword();
    void unusableFiles_data();
    void unusableFiles();

private:
    // Shared by the tests, which give their files different names and remove them when they pass;
    // what a failed check leaves goes with the folder.
    QTemporaryDir m_folder;
};

void TestFileCamera::notNamedNotListed()
{
    qunsetenv(kVariable.constData());
    QVERIFY(fileCameraEntry().deviceId.isEmpty());
}

// Five red pictures play again and again, as a camera's, in each container
// the camera takes: more pictures come than the file holds, each of the
// clip's colour.
void TestFileCamera::clipPlaysInALoop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    const QStringList h264{"-c:v", "libx264", "-pix_fmt", "yuv420p"};
    // The space in this name has to come through the variable and into the listed name unchanged.
    QTest::newRow("MP4") << "red clip.mp4" << QStringList{"-c:v", "mpeg4", "-q:v", "2"};
    QTest::newRow("Matroska") << "red.mkv" << h264;
    QTest::newRow("AVI") << "red.avi" << QStringList{"-c:v", "mpeg4", "-q:v", "2"};
    QTest::newRow("H.264 MPEG-TS") << "red.ts" << h264;
    QTest::newRow("raw H.264") << "red.h264" << h264;
}

void TestFileCamera::clipPlaysInALoop()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    const QString clip = m_folder.filePath(name);
    QVERIFY2(ffmpeg(QStringList{"-f", "lavfi", "-i", "color=c=red:s=160x120:r=10:d=0.5"} + encoding + QStringList{clip}),
             "the ffmpeg tool makes the clip");
    NamedFileCamera named(clip);
    const VyoAVDeviceInfo entry = fileCameraEntry();
    QCOMPARE(entry.deviceName, QStringLiteral("File camera (%1)").arg(name));
    QCOMPARE(entry.unavailable, QString());

    std::unique_ptr<VyoLiveWebcam> camera = openFileCamera();
    Delivered delivered(*camera);
    // The clip has 0.5 s at 10 pictures a second, so 5 pictures. Thirteen, played once each, are
    // two whole passes and three pictures of a third, so the clip has started again twice.
    QTRY_VERIFY_WITH_TIMEOUT(delivered.count() > 12, TestSuite::guardMs(60000));
    QCOMPARE(delivered.failures.load(), 0);
    const QImage picture = delivered.picture();
    QCOMPARE(picture.size(), QSize(160, 120));
    const QColor middle = picture.pixelColor(80, 60);
    // Lossy coding and the way through YUV shift pure red a little, hence limits instead of an
    // exact colour.
    QVERIFY2(middle.red() > 200 && middle.green() < 60 && middle.blue() < 60, qPrintable(middle.name()));
    // Asked again after playing: the check runs on its own thread, and a reason it found late
    // would have escaped the first look.
    QCOMPARE(fileCameraEntry().unavailable, QString());
    QFile::remove(clip);
}

// A pipe put in the clip's place after it was listed neither blocks the
// list's check nor the camera's open: the camera fails at once.
void TestFileCamera::pipeInTheFilesPlace()
{
    const QString clip = m_folder.filePath(QStringLiteral("swapped.mp4"));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=160x120:r=10:d=0.5", "-c:v", "mpeg4", clip}));
    NamedFileCamera named(clip);
    QCOMPARE(fileCameraEntry().unavailable, QString());
    QVERIFY(QFile::remove(clip));
    // mkfifo fails where a file exists, so the clip is removed first. Nothing ever writes to this
    // pipe: a plain blocking open for reading would wait for a writer without end.
    QCOMPARE(mkfifo(QFile::encodeName(clip).constData(), 0600), 0);

    std::unique_ptr<VyoLiveWebcam> camera = openFileCamera();
    Delivered delivered(*camera);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.failures.load(), 1, TestSuite::guardMs(30000));
    QCOMPARE(delivered.count(), 0);
    camera.reset();
    QFile::remove(clip);
}

// The keyword stands where a path would, so no file is made and the listed name carries none.
void TestFileCamera::patternKeyword()
{
    NamedFileCamera named(QStringLiteral("pattern"));
    const VyoAVDeviceInfo entry = fileCameraEntry();
    QCOMPARE(entry.deviceName, QStringLiteral("Pattern camera"));
    QCOMPARE(entry.unavailable, QString());
    std::unique_ptr<VyoLiveWebcam> camera = openFileCamera();
    Delivered delivered(*camera);
    QTRY_VERIFY_WITH_TIMEOUT(delivered.count() > 3, TestSuite::guardMs(30000));
    QCOMPARE(delivered.picture().size(), QSize(160, 120));
}

// Each file is listed as unavailable with its reason; the camera made on it
// fails at once (a pipe never blocks it) and gives no picture.
void TestFileCamera::unusableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << "the file does not exist";
    QTest::newRow("folder") << "folder" << "it is not a plain file";
    QTest::newRow("pipe") << "pipe" << "it is not a plain file";
    QTest::newRow("unreadable") << "unreadable" << "the file cannot be read";
    QTest::newRow("empty") << "empty" << "it is not a video file";
    QTest::newRow("text") << "text" << "it is not a video file";
    QTest::newRow("play list naming a clip") << "playlist" << "it is not a video file";
    // 5000 x 3000 is over the limit in both directions; the message has to show the size found.
    QTest::newRow("pictures too large") << "huge" << "its pictures (5000 x 3000) are not 1 to 3840 x 2160 pixels";
}

void TestFileCamera::unusableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Whatever the kind, the name ends in .mp4, so the refusal cannot come from the suffix.
    // "missing" matches none of the branches below and leaves the path without a file.
    // "unreadable" keeps the owner's write right alone, "playlist" is text that names a device to
    // read, and "huge" declares its size in a header with no picture data behind it.
    const QString path = m_folder.filePath(kind + QStringLiteral(".mp4"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("unreadable"))
        QVERIFY(writeFile(path, QByteArray(4096, 'x')) && QFile::setPermissions(path, QFileDevice::WriteOwner));
    else if (kind == QLatin1String("empty"))
        QVERIFY(writeFile(path, QByteArray()));
    else if (kind == QLatin1String("text"))
        QVERIFY(writeFile(path, QByteArray("not a video, only words\n").repeated(50)));
    else if (kind == QLatin1String("playlist"))
        QVERIFY(writeFile(path, "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n/dev/zero\n#EXT-X-ENDLIST\n"));
    else if (kind == QLatin1String("huge"))
        QVERIFY(writeFile(path, "YUV4MPEG2 W5000 H3000 F25:1 Ip A1:1 C420jpeg\nFRAME\n"));
    NamedFileCamera named(path);
    {
        // Taken before the list is asked for, as the check's thread gets its rights from the
        // thread that starts it, and kept while the camera opens. The block ends before the
        // clean-up, which runs with the rights restored.
        ModesHold modes;
        const VyoAVDeviceInfo entry = refusedEntry();
        QCOMPARE(entry.deviceName, QStringLiteral("File camera (%1)").arg(QFileInfo(path).fileName()));
        // Compared as a beginning, so the entry may add details after the reason.
        QVERIFY2(entry.unavailable.startsWith(reason), qPrintable(entry.unavailable));

        std::unique_ptr<VyoLiveWebcam> camera = openFileCamera();
        Delivered delivered(*camera);
        QTRY_COMPARE_WITH_TIMEOUT(delivered.failures.load(), 1, TestSuite::guardMs(30000));
        QCOMPARE(delivered.count(), 0);
    }
    // QFile::remove does not take a folder away. For "missing" the removal fails, and its result
    // is ignored.
    if (QFileInfo(path).isDir())
        QDir().rmdir(path);
    else
        QFile::remove(path);
}

OCUVI_TEST_CLASS(TestFileCamera)
#include "tst_filecamera.moc"
