/*
 * Checks how still pictures, document pages and animations become the frames a source hands on:
 * the size they are fitted to, the format they get, and when a frame is marked as changed.
 * CPicType is tested directly for fitting, reloading and the next page, CAnimationPic for playing
 * a file on its worker thread. What sendSingleImage submits is observed in a child mode: a test
 * names a scenario, runScenario plays it there, and EngineTrace returns the submissions for
 * comparison. Fixtures are written to temporary folders while the tests run.
 */
#include "CAnimationPic.h"
#include "CPicType.h"
#include "EngineTrace.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <functional>

namespace {

const QColor kBand(245, 246, 247, 255);

// A size of 0 by 0 gives a null image, which the null page row of letterbox relies on.
QImage filledInPictureSources(int width, int height, const QColor &colour)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

// The suffix of the name selects the file format. An empty result means that the file could not be
// written.
QString writePicture(const QString &folder, const QString &name, const QImage &picture)
{
    const QString path = folder + QLatin1Char('/') + name;
    return picture.save(path) ? path : QString();
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        // The cast keeps a byte above 0x7F from being sign-extended and flipping the upper 24
        // bits. In the loop, 0u - (crc & 1u) is all ones or zero, so the polynomial is applied
        // just when the bit shifted out is 1.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    char length[4];
    char crc[4];
    qToBigEndian(quint32(data.size()), length);
    // The checksum covers type and data but not the length. It has to be right, or a reader could
    // reject the file before it looks at the picture's size.
    qToBigEndian(crc32(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

// A PNG claiming a huge picture: signature, header and an empty data chunk.
QByteArray pngHeader(quint32 width, quint32 height)
{
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    // The explicit length matters, since a QByteArray made from the bare literal would stop at its
    // first zero byte. The finished file has 45 bytes: 8 of signature, 25 of header chunk and 12
    // of empty data chunk.
    const QByteArray header = QByteArray(numbers, 8) + QByteArray("\x08\x06\x00\x00\x00", 5);   // 8-bit RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray());
}

// Three solid frames at five a second, played once (no loop extension).
QString writeOnceGif(const QString &folder)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return QString();
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < colours.size(); ++i)
        writePicture(folder, QStringLiteral("frame%1.png").arg(i), filledInPictureSources(32, 24, colours.at(i)));
    const QString gif = folder + QStringLiteral("/once.gif");
    const int rc = QProcess::execute(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                              QStringLiteral("-framerate"), QStringLiteral("5"),
                                              QStringLiteral("-i"), folder + QStringLiteral("/frame%d.png"),
                                              QStringLiteral("-loop"), QStringLiteral("-1"), gif});
    return rc == 0 ? gif : QString();
}

// Polls with qWait so that events, and with them results from a worker thread, are processed in
// between. The QTRY macros cannot serve in the scenarios, because on failure they return without a
// value and these functions return bool.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(15000))
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Picture source flag road: reads by the thumbnail fetch and the transition
// (getImg) leave the flag to the frame pull.
bool runPictureFlag()
{
    CPicType source(3, 4);
    source.sendSingleImage();   // nothing yet: must not eat the flag
    QImage red = filledInPictureSources(64, 36, Qt::red);
    source.setImg(red);
    QImage seen;
    if (!source.getImg(seen) || !source.getImg(seen) || seen.size() != red.size())
        return false;
    source.sendSingleImage();   // changed
    source.sendSingleImage();   // unchanged
    source.changeOutput(1280, 720, QRect());
    source.getImg(seen);
    source.sendSingleImage();   // changed
    source.changeOutput(1280, 720, QRect());
    source.getPdfNextPage(seen);   // the next-page hand-off takes it
    source.sendSingleImage();   // unchanged
    return true;
}

// Under "anim-single" a still PNG goes through the animation source; another name gives it a file
// that starts like a GIF but holds no picture. Success means that a frame exists in the first case
// and is missing in the second.
bool runAnimation(const QString &name)
{
    QTemporaryDir folder;
    const QString path = name == QLatin1String("anim-single")
        ? writePicture(folder.path(), QStringLiteral("still.png"), filledInPictureSources(32, 24, Qt::yellow))
        : folder.path() + QStringLiteral("/broken.gif");
    if (name != QLatin1String("anim-single")) {
        QFile broken(path);
        if (!broken.open(QIODevice::WriteOnly) || broken.write("GIF89a not really") < 0)
            return false;
    }
    CAnimationPic source(5, 6, path);
    source.startCapture();
    if (name == QLatin1String("anim-single")) {
        // 100 by 100 is the rectangle reported while there is no picture, so leaving it means that
        // the first frame has arrived.
        if (!waitFor([&] { return source.getImgRect() != QRect(0, 0, 100, 100); }))
            return false;
    } else {
        // A broken file has no arrival to wait for, so it gets half a second in which a frame
        // would show up.
        QTest::qWait(500);
    }
    for (int tick = 0; tick < 3; ++tick)
        source.sendSingleImage();
    QImage frame;
    return source.getImg(frame) && (name == QLatin1String("anim-single")) != frame.isNull();
}

bool runScenario(const QString &name)
{
    if (name == QLatin1String("picture-flag"))
        return runPictureFlag();
    return runAnimation(name);
}

int pictureChild(int argc, char **argv)
{
    return EngineTrace::runChild(argc, argv, runScenario);
}

QList<bool> changedFlags(const QList<EngineTrace::Submission> &submissions)
{
    QList<bool> flags;
    for (const EngineTrace::Submission &submission : submissions)
        flags.append(submission.changed);
    return flags;
}

// Exposes the worker thread so a test can see it end.
class ObservedAnimation : public CAnimationPic
{
public:
    using CAnimationPic::CAnimationPic;
    QThread *workerThread() const { return m_pThread; }
};

// 0 stands for no frame, which lets a caller tell a held picture from none.
quint32 frameHash(CAnimationPic &source)
{
    QImage frame;
    source.getImg(frame);
    return frame.isNull() ? 0 : EngineTrace::hashOf(frame);
}

} // namespace

OCUVI_TEST_CHILD_MODE("picture-sources-trace", pictureChild)

class TestPictureSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitting_data();
    void fitting();
    void referenceFromSettings_data();
    void referenceFromSettings();
    void changeOutput_data();
    void changeOutput();
    void shownSize_data();
    void shownSize();
    void pagesFollowTheirArea();
    void changedFlagSurvivesReads();
    void setImgAndNextPage();
    void letterbox_data();
    void letterbox();
    void refusesHugeAndBrokenFiles();
    void gifRestartsAfterFiniteLoops();
    void singleFrameSentChangedOnce();
    void destructionWaitsForThread();
    void invalidFileSendsNothing();

private:
    TempHome m_home;
    QTemporaryDir m_folder;
};

void TestPictureSources::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_folder.isValid());
}

void TestPictureSources::fitting_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("fitted");

    const QSize p720(1280, 720);
    // In a landscape output the width is the bound and the height may run past the output; in a
    // portrait output the two swap. For 3000 by 7000 the width becomes 1280 and the height 7000 *
    // 1280 / 3000 = 2986, the fraction dropped.
    QTest::newRow("720p: wide bounded by width") << p720 << QSize(4000, 3000) << QSize(1280, 960);
    QTest::newRow("720p: narrow tall kept") << p720 << QSize(1000, 3000) << QSize(1000, 3000);
    QTest::newRow("720p: tall bounded by width") << p720 << QSize(3000, 7000) << QSize(1280, 2986);
    QTest::newRow("720p: width to multiple of 4") << p720 << QSize(1001, 700) << QSize(1000, 700);
    // The width is within bounds, but the height is capped at 5400, so both sides shrink by 0.6.
    QTest::newRow("720p: tall cap") << p720 << QSize(1000, 9000) << QSize(600, 5400);
    QTest::newRow("1080p: wide strip") << QSize(1920, 1080) << QSize(7000, 1000) << QSize(1920, 274);
    QTest::newRow("portrait: tall bounded by height") << QSize(720, 1280) << QSize(2000, 4000) << QSize(640, 1280);
    QTest::newRow("portrait: wide cap only") << QSize(720, 1280) << QSize(6000, 500) << QSize(5760, 480);
    QTest::newRow("null size unchanged") << p720 << QSize(0, 0) << QSize(0, 0);
}

void TestPictureSources::fitting()
{
    QFETCH(QSize, output);
    QFETCH(QSize, picture);
    QFETCH(QSize, fitted);

    CPicType source(1, 2);
    // changeOutput sets the reference that getLoadSize fits to; no picture has to be loaded for
    // it.
    source.changeOutput(output.width(), output.height(), QRect());
    QCOMPARE(source.getLoadSize(picture), fitted);
}

void TestPictureSources::referenceFromSettings_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("fitted");

    QTest::newRow("720p") << 0 << false << QSize(1280, 960);
    QTest::newRow("1080p") << 1 << false << QSize(1920, 1440);
    // The height 1280 gives a width of 1706, which is rounded down to a multiple of 4.
    QTest::newRow("720p upright") << 0 << true << QSize(1704, 1280);
    QTest::newRow("1080p upright") << 1 << true << QSize(2560, 1920);
}

void TestPictureSources::referenceFromSettings()
{
    QFETCH(int, resolution);
    QFETCH(bool, portrait);
    QFETCH(QSize, fitted);

    SettingsDataManager *settings = SettingsDataManager::Instance();
    const int oldResolution = settings->getUserResolutionType();
    const bool oldPortrait = settings->isViewPortrait();
    settings->setUserResolutionType(resolution);
    settings->setViewPortrait(portrait);
    // changeOutput is not called, so the reference has to come from the settings in force here.
    CPicType source(1, 2);
    const QSize result = source.getLoadSize(QSize(4000, 3000));
    // Once known, the reference no longer follows the settings.
    settings->setUserResolutionType(resolution ? 0 : 1);
    const QSize again = source.getLoadSize(QSize(4000, 3000));
    // The settings object is shared, so it is restored before the comparisons, which leave the
    // function on a failure.
    settings->setUserResolutionType(oldResolution);
    settings->setViewPortrait(oldPortrait);
    QCOMPARE(result, fitted);
    QCOMPARE(again, fitted);
}

void TestPictureSources::changeOutput_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("reloaded");

    // A 4000 by 3000 file fitted again to the area's size, within the
    // reference the area selects.
    QTest::newRow("1280x720 keeps 720p") << QSize(1280, 720) << QSize(1280, 960);
    // The area asks for its longer side on the picture's shorter one: 3000 is scaled to 1281 and
    // 4000 to 1708. The 1080p reference would allow 1920 by 1440, so the area is the tighter
    // bound.
    QTest::newRow("1281x720 selects 1080p, the area bounds") << QSize(1281, 720) << QSize(1708, 1281);
    QTest::newRow("720x1280 upright 720p") << QSize(720, 1280) << QSize(1704, 1280);
    QTest::newRow("721x1280 upright 1080p, the area bounds") << QSize(721, 1280) << QSize(1704, 1280);
    // Here the reference is tighter, as the area alone would ask for 3466 by 2600.
    QTest::newRow("2600x1500 zoomed past 1080p") << QSize(2600, 1500) << QSize(1920, 1440);
}

// The picture's shorter side is scaled to the area's longer side, so that it covers the area even
// after a quarter turn, but it is not enlarged. 1920 by 2484 in 1065 by 600 gives 1065 by 1377,
// and 4000 by 1000 in 300 by 900 gives 3600 by 900. Widths are not rounded to a multiple of 4
// here, unlike in getLoadSize.
void TestPictureSources::shownSize_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");

    const QSize letter(1920, 2484);
    QTest::newRow("letter page scrolled at a half-wide area's width") << QSize(1065, 600) << letter << QSize(1065, 1377);
    QTest::newRow("letter page in a portrait area, as if turned") << QSize(600, 1065) << letter << QSize(1065, 1377);
    QTest::newRow("letter page in the whole 1080p output") << QSize(1920, 1080) << letter << letter;
    QTest::newRow("never enlarged") << QSize(3840, 2160) << letter << letter;
    QTest::newRow("wide picture covers a narrow area") << QSize(300, 900) << QSize(4000, 1000) << QSize(3600, 900);
    QTest::newRow("wide picture turned in a wide area") << QSize(1600, 400) << QSize(4000, 2000) << QSize(3200, 1600);
    QTest::newRow("empty area keeps the picture") << QSize() << letter << letter;
    QTest::newRow("empty picture") << QSize(1065, 600) << QSize() << QSize();
}

void TestPictureSources::shownSize()
{
    QFETCH(QSize, area);
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QCOMPARE(CPicType::shownSize(picture, area), shown);
}

// A document's pages are kept at the width their area shows them and follow
// it when the area grows, the next page with them; past the area's size no
// picture of the page is kept.
void TestPictureSources::pagesFollowTheirArea()
{
    QImage page(1920, 2484, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < page.height(); y += 100)
        page.setPixelColor(page.width() / 2, y, Qt::black);
    const QString first = writePicture(m_folder.path(), QStringLiteral("Page1.png"), page);
    const QString second = writePicture(m_folder.path(), QStringLiteral("Page2.png"), page);
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    CPicType source(1, 2);
    source.changeOutput(1065, 600, QRect());
    QVERIFY(source.load(first, false));
    // The area asks for 1065 by 1377, and loading rounds the width down to a multiple of 4.
    QCOMPARE(source.getImgRect().size(), QSize(1064, 1377));
    QVERIFY(source.loadPdfNextPage(second));
    QImage next;
    source.getPdfNextPage(next);
    QCOMPARE(next.size(), QSize(1064, 1377));

    // This area is past 1280 by 720, so the 1080p reference applies and allows the full 1600; the
    // height follows as 2484 * 1600 / 1920 = 2070.
    source.changeOutput(1600, 900, QRect());
    QCOMPARE(source.getImgRect().size(), QSize(1600, 2070));
    // The whole page is there to scroll through, its last row too.
    QImage shown;
    source.getImg(shown);
    QCOMPARE(shown.height(), 2070);

    // The output's whole width keeps the rendered page as it is.
    source.changeOutput(1920, 1080, QRect());
    QCOMPARE(source.getImgRect().size(), QSize(1920, 2484));
}

void TestPictureSources::changeOutput()
{
    QFETCH(QSize, output);
    QFETCH(QSize, reloaded);

    // Being static, the large file is written for the first row and reused by the others.
    static const QString file = writePicture(m_folder.path(), QStringLiteral("big.png"), filledInPictureSources(4000, 3000, Qt::cyan));
    QVERIFY(!file.isEmpty());
    CPicType source(1, 2);
    source.changeOutput(1920, 1080, QRect());
    QVERIFY(source.load(file, false));
    // A black picture replaces the loaded one. The cyan pixel at the end shows that changeOutput
    // goes back to the file and does not rescale what was set.
    QImage replaced = filledInPictureSources(16, 16, Qt::black);
    source.setImg(replaced);
    source.changeOutput(output.width(), output.height(), QRect());
    QCOMPARE(source.getImgRect(), QRect(QPoint(0, 0), reloaded));
    QImage picture;
    QVERIFY(source.getImg(picture));
    QCOMPARE(picture.format(), QImage::Format_RGBA8888);
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::cyan));
}

void TestPictureSources::changedFlagSurvivesReads()
{
    QList<EngineTrace::Submission> seen;
    QString failure;
    QVERIFY2(EngineTrace::run("picture-sources-trace", QStringLiteral("picture-flag"), seen, failure),
             qPrintable(failure));
    // The first send had no picture and left no submission, so four remain: changed after setImg,
    // unchanged, changed after changeOutput, and unchanged because getPdfNextPage took the flag.
    QCOMPARE(changedFlags(seen), (QList<bool>{true, false, true, false}));
    QCOMPARE(seen.first().scene, 3);
    QCOMPARE(seen.first().channel, 4);
    QCOMPARE(seen.first().size, QSize(64, 36));
}

void TestPictureSources::setImgAndNextPage()
{
    CPicType source(1, 2);
    source.changeOutput(1280, 720, QRect());
    QCOMPARE(source.getImgRect(), QRect(0, 0, 100, 100));
    QImage none;
    QVERIFY(source.setImg(none));
    QCOMPARE(source.getImgRect(), QRect(0, 0, 100, 100));

    // setImg keeps the picture as given: no fitting, no format change.
    QImage given(3000, 100, QImage::Format_RGB32);
    given.fill(Qt::green);
    QVERIFY(source.setImg(given));
    // Painting the caller's picture afterwards must not reach the source, which still gives green.
    given.fill(Qt::red);
    QImage picture;
    source.getImg(picture);
    QCOMPARE(picture.size(), QSize(3000, 100));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::green));

    const QString page = writePicture(m_folder.path(), QStringLiteral("page.jpg"), filledInPictureSources(2001, 1000, Qt::white));
    QVERIFY(source.loadPdfNextPage(page));
    QVERIFY(source.getPdfNextPage(picture));
    // 1000 * 1280 / 2001 is 639.7, cut to 639. The next page, unlike a picture given to setImg, is
    // fitted and converted.
    QCOMPARE(picture.size(), QSize(1280, 639));
    QCOMPARE(picture.format(), QImage::Format_RGBA8888);
    // The page is handed over once; a second call returns false and leaves the caller's picture in
    // place.
    QVERIFY(!source.getPdfNextPage(picture));
    QCOMPARE(picture.size(), QSize(1280, 639));
}

void TestPictureSources::letterbox_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("result");
    QTest::addColumn<int>("band");

    // 2560 by 1000 halves to 1280 by 500, and the 220 spare rows split into 110 above and 110
    // below.
    QTest::newRow("wide page between bands") << QSize(2560, 1000) << QSize(1280, 720) << 110;
    QTest::newRow("square page taller, no band") << QSize(1000, 1000) << QSize(1280, 1280) << 0;
    // 219 spare rows give 109 above and 110 below.
    QTest::newRow("same width, odd gap") << QSize(1280, 501) << QSize(1280, 720) << 109;
    QTest::newRow("null page") << QSize(0, 0) << QSize(0, 0) << 0;
}

void TestPictureSources::letterbox()
{
    QFETCH(QSize, page);
    QFETCH(QSize, result);
    QFETCH(int, band);

    CPicType source(1, 2);
    const QImage input = filledInPictureSources(page.width(), page.height(), Qt::red);
    const QImage output = source.changePdfSrcImgSize(1280, 720, input);
    QCOMPARE(output.size(), result);
    if (output.isNull())
        return;
    QCOMPARE(output.format(), QImage::Format_RGBA8888);
    const int pageRows = int(float(page.height()) * (1280.0f / float(page.width())));
    QCOMPARE(output.pixelColor(640, band), QColor(Qt::red));
    QCOMPARE(output.pixelColor(640, band + pageRows - 1), QColor(Qt::red));
    if (band == 0)
        return;
    QCOMPARE(output.pixelColor(0, 0), kBand);
    QCOMPARE(output.pixelColor(640, band - 1), kBand);
    QCOMPARE(output.pixelColor(640, band + pageRows), kBand);
    QCOMPARE(output.pixelColor(1279, 719), kBand);
}

void TestPictureSources::refusesHugeAndBrokenFiles()
{
    // Decoded at four bytes a pixel this picture would take 40 GB, so its size has to be judged
    // from the header.
    const QString huge = m_home.writeFile(QStringLiteral("huge.png"), pngHeader(100000, 100000));
    const QString broken = m_home.writeFile(QStringLiteral("broken.png"), QByteArray("not a picture"));
    CPicType source(1, 2);
    source.changeOutput(1280, 720, QRect());
    QImage red = filledInPictureSources(8, 8, Qt::red);
    source.setImg(red);

    MessageCapture capture;
    // load returns true even for a refused file. The refusal shows in the log and in the
    // rectangle, back at its default because the red picture is dropped.
    QVERIFY(source.load(huge, false));
    QCOMPARE(source.getImgRect(), QRect(0, 0, 100, 100));
    QCOMPARE(capture.count(QStringLiteral("beyond the bound")), 1);
    QVERIFY(source.loadPdfNextPage(broken));
    QImage page;
    source.getPdfNextPage(page);
    QVERIFY(page.isNull());
    QCOMPARE(capture.count(QStringLiteral("cannot read picture")), 1);
}

void TestPictureSources::gifRestartsAfterFiniteLoops()
{
    const QString gif = writeOnceGif(m_folder.path());
    if (gif.isEmpty())
        QSKIP("the ffmpeg tool is needed to make the animated fixture");
    CAnimationPic source(1, 2, gif);
    source.startCapture();
    QTRY_VERIFY_WITH_TIMEOUT(source.getImgRect() == QRect(0, 0, 32, 24), 15000);

    // Three frames played once change the picture twice; more means it restarted.
    int changes = 0;
    quint32 last = frameHash(source);
    // QTRY may evaluate the condition again after it holds; the count does not fall and is
    // compared with >=, so that changes nothing. A frame missed between two polls lowers the count
    // and cannot feign a restart.
    const auto countChanges = [&](int wanted) {
        const quint32 now = frameHash(source);
        if (now != last)
            ++changes;
        last = now;
        return changes >= wanted;
    };
    // Red to green to blue makes two changes; a restart adds red, green and blue again, which
    // makes five.
    QTRY_VERIFY_WITH_TIMEOUT(countChanges(5), 15000);

    source.stopCapture();
    // A frame under way at the stop gets 600 ms to land. The hash is then compared across another
    // 600 ms, the time of three frames.
    QTest::qWait(600);
    const quint32 held = frameHash(source);
    QTest::qWait(600);
    QCOMPARE(frameHash(source), held);
    QVERIFY(held != 0);

    changes = 0;
    source.startCapture();
    QTRY_VERIFY_WITH_TIMEOUT(countChanges(2), 15000);
}

void TestPictureSources::singleFrameSentChangedOnce()
{
    QList<EngineTrace::Submission> seen;
    QString failure;
    QVERIFY2(EngineTrace::run("picture-sources-trace", QStringLiteral("anim-single"), seen, failure),
             qPrintable(failure));
    QCOMPARE(changedFlags(seen), (QList<bool>{true, false, false}));
    QCOMPARE(seen.first().scene, 5);
    QCOMPARE(seen.first().channel, 6);
    QCOMPARE(seen.first().size, QSize(32, 24));
}

void TestPictureSources::destructionWaitsForThread()
{
    const QString file = writePicture(m_folder.path(), QStringLiteral("still.png"), filledInPictureSources(16, 16, Qt::blue));
    auto *source = new ObservedAnimation(1, 2, file);
    const QPointer<QThread> thread = source->workerThread();
    source->startCapture();
    QTRY_VERIFY_WITH_TIMEOUT(source->getImgRect() == QRect(0, 0, 16, 16), 15000);
    delete source;
    // No event loop runs between the delete and this check, so the destructor itself must have
    // waited for the thread to end. Removing the thread object may come later through the event
    // loop, which the QTRY allows for.
    QVERIFY(thread.isNull() || thread->isFinished());
    QTRY_VERIFY(thread.isNull());

    // A source that never started cleans up at once.
    auto *idle = new ObservedAnimation(1, 2, file);
    const QPointer<QThread> idleThread = idle->workerThread();
    delete idle;
    QVERIFY(idleThread.isNull());
}

void TestPictureSources::invalidFileSendsNothing()
{
    MessageCapture capture;
    {
        CAnimationPic source(1, 2, m_folder.path() + QStringLiteral("/missing.gif"));
        source.startCapture();
        // The log line tells when the file has been given up, so no fixed wait is needed. getImg
        // still returns true afterwards, with a null picture.
        QTRY_COMPARE_WITH_TIMEOUT(capture.count(QStringLiteral("the movie is invalid : ")), 1, 15000);
        QImage frame;
        QVERIFY(source.getImg(frame));
        QVERIFY(frame.isNull());
        QCOMPARE(source.getImgRect(), QRect(0, 0, 100, 100));
    }
    QList<EngineTrace::Submission> seen;
    QString failure;
    QVERIFY2(EngineTrace::run("picture-sources-trace", QStringLiteral("anim-broken"), seen, failure),
             qPrintable(failure));
    // The file exists this time but its content is broken, and three sends leave no submission.
    QVERIFY(seen.isEmpty());
}

OCUVI_TEST_CLASS(TestPictureSources)
#include "tst_picturesources.moc"
