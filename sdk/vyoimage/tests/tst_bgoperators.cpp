// The background operators without GL: the base's keys and background
// requests, the virtual-background operator's pacing with a clock and a
// segmenter of the test's own, and the channel's step over its output.
#include "BgOperatorBaseTestAccess.h"
#include "TestSuite.h"
#include "background/DnnBgOperator.h"
#include "channel/ChannelBackground.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

// Whether the virtual-background operator holds an inference object.
class DnnBgOperatorTestAccess
{
public:
    // Lets a test tell a run that was skipped from an inference object that was never created,
    // which an empty output alone cannot show.
    static bool hasInference(const DnnBgOperator &op) { return op.m_virtualBackground != nullptr; }
};

namespace {

// How the test's segmenter behaves, and what it saw.
struct Script
{
    // The operator's clock reads this field by reference, so time moves only where a test adds to
    // it or a run adds runMs.
    qint64 now = 1000;
    qint64 runMs = 10;
    bool supported = true;
    bool fail = false;
    // Counts the factory's calls, while runs counts the calls to Process, failed ones included.
    int objects = 0;
    int runs = 0;
    DnnBgOperator::InferenceSettings settings{};
};

// Fills the output with one colour at the frame's size; a run takes
// script.runMs of the test's clock.
class ScriptedSegmenter : public VYOAI::VirtualBackground
{
public:
    ScriptedSegmenter(bool &supported, Script &script)
        : VirtualBackground(supported, VYOAI::COMPUTE_DEVICE_CPU, 1, VYOAI::GPU_MODE_DEFAULT, "")
        , m_script(script)
    {
        // The flag is the variable of whoever called the factory. It is set after the base
        // constructor has run, so the script's answer is the last one written.
        supported = script.supported;
    }

    bool Process(const cv::Mat &frame, const cv::Mat &, cv::Mat &output, cv::Mat &mask, int) override
    {
        // The count and the clock move before the failure check, so a failing run is still counted
        // and still takes its time.
        ++m_script.runs;
        m_script.now += m_script.runMs;
        if (m_script.fail)
            return false;
        // The output takes the size of the frame that was run, so its size tells the tests which
        // frame the current picture came from.
        output.create(frame.size(), CV_8UC4);
        output.setTo(cv::Scalar(10, 20, 30, 255));
        mask = cv::Mat(frame.size(), CV_8UC1, cv::Scalar(255));
        return true;
    }

private:
    // Held by reference, so the Script has to outlive the operator. The tests declare it first,
    // which destroys it last.
    Script &m_script;
};

std::unique_ptr<DnnBgOperator> scriptedOperator(Script &script, int gpuMode = 0)
{
    // Both lambdas keep a reference to the caller's script. The second one is only handed over
    // here; the operator calls it when it first needs inference, which is why objects can stay at
    // 0.
    return std::make_unique<DnnBgOperator>(
        gpuMode, [&script] { return script.now; },
        [&script](bool &supported, const DnnBgOperator::InferenceSettings &settings) {
            ++script.objects;
            script.settings = settings;
            return std::make_unique<ScriptedSegmenter>(supported, script);
        });
}

QImage filled(int width, int height, const QColor &colour, QImage::Format format = QImage::Format_RGBA8888)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

quint32 crc32(const QByteArray &bytes)
{
    // The CRC-32 that PNG chunks carry: it starts from all ones, works from the low bit up and
    // inverts the result at the end.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // would disturb the upper 24 bits as well.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1u ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

// A PNG signature and header chunk stating the size, and nothing after.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // The type goes into the same buffer as the data because the checksum covers both. The length
    // field is not covered, so it is written to the file separately.
    QByteArray chunk("IHDR");
    char number[4];
    qToBigEndian(width, number);
    chunk.append(number, 4);
    qToBigEndian(height, number);
    chunk.append(number, 4);
    // The length is passed explicitly, as the zero bytes would otherwise end the string early.
    chunk.append("\x08\x06\x00\x00\x00", 5);
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    // Only the data counts: 4 bytes of width, 4 of height and the 5 above, without the 4 of the
    // type. The whole file comes to 8 + 4 + 17 + 4 = 33 bytes.
    qToBigEndian(quint32(13), number);
    file.append(number, 4);
    file.append(chunk);
    qToBigEndian(crc32(chunk), number);
    file.append(number, 4);
    return file;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Each test builds its own objects, so none depends on another having run.
class TestBgOperators : public QObject
{
    Q_OBJECT

private slots:
    void keysAndDefaults();
    void backgroundRequests_data();
    void backgroundRequests();
    void pacing();
    void noBackgroundNoRun();
    void unsupportedSaysSoOnce();
    void settingsByGpuMode_data();
    void settingsByGpuMode();
    void channelStepTakesTheOutput();
};

void TestBgOperators::keysAndDefaults()
{
    BgOperatorBase op;
    const BgOperatorBase::ParameterMap defaults{{"similarity", 400}, {"smoothness", 80}, {"spill", 100}};
    QCOMPARE(op.getFilterParas(), defaults);
    QVERIFY(!op.isBgBlured() && !op.isBgTransparent() && !op.isGreenScreen());
    QVERIFY(op.getBgImage().isNull());
    QTest::ignoreMessage(QtInfoMsg, "para: foo is not support!");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("para: spill is not a finite number"));
    // One map mixes good and bad entries. The unknown key and the NaN are each logged and dropped,
    // the others still apply, and 0 counts as a value: similarity becomes 300, smoothness 0, and
    // spill stays at 100.
    op.setFilterParas({{"similarity", 300}, {"foo", 1}, {"spill", std::nan("")}, {"smoothness", 0}});
    const BgOperatorBase::ParameterMap changed{{"similarity", 300}, {"smoothness", 0}, {"spill", 100}};
    QCOMPARE(op.getFilterParas(), changed);
}

void TestBgOperators::backgroundRequests_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("blur");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QSize>("size");
    // -1 marks the rows that end without a picture, for which no pixel can be read.
    QTest::addColumn<int>("alpha");
    // What the operator reports as the background's width and height. It differs from the
    // picture's size in the transparent row, where the picture is 1280 x 720 but the 64 x 32 of
    // the earlier file stays.
    QTest::addColumn<QSize>("fileSize");
    // Each row starts from the 64 x 32 red picture.
    QTest::newRow("transparent") << "" << false << true << QSize(1280, 720) << 0 << QSize(64, 32);
    QTest::newRow("empty path keeps the picture") << "" << false << false << QSize(64, 32) << 255 << QSize(64, 32);
    QTest::newRow("blur does not load") << "small.png" << true << false << QSize(64, 32) << 255 << QSize(64, 32);
    QTest::newRow("another picture") << "small.png" << false << false << QSize(16, 8) << 255 << QSize(16, 8);
    // The file is 3840 x 1920, so both sides are halved and the 2:1 shape is kept.
    QTest::newRow("large picture fitted") << "large.png" << false << false << QSize(1920, 960) << 255
                                          << QSize(1920, 960);
    QTest::newRow("missing file") << "missing.png" << false << false << QSize(0, 0) << -1 << QSize(0, 0);
    QTest::newRow("not a picture") << "text.png" << false << false << QSize(0, 0) << -1 << QSize(0, 0);
    QTest::newRow("header of 20000 x 20000") << "huge.png" << false << false << QSize(0, 0) << -1 << QSize(0, 0);
}

void TestBgOperators::backgroundRequests()
{
    QFETCH(QString, file);
    QFETCH(bool, blur);
    QFETCH(bool, transparent);
    QFETCH(QSize, size);
    QFETCH(int, alpha);
    QFETCH(QSize, fileSize);
    QTemporaryDir dir;
    QVERIFY(filled(64, 32, Qt::red).save(dir.filePath("first.png")));
    QVERIFY(filled(16, 8, Qt::blue).save(dir.filePath("small.png")));
    QVERIFY(filled(3840, 1920, Qt::green, QImage::Format_RGB888).save(dir.filePath("large.png")));
    QFile text(dir.filePath("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    // Closing flushes the buffered bytes; until then the operator could find an empty file.
    text.close();
    QFile huge(dir.filePath("huge.png"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write(pngHeader(20000, 20000)) > 0);
    huge.close();

    BgOperatorBase op;
    // The last argument is true here and false in the request under test, after which
    // isGreenScreen() has to be false.
    op.updateBgImg(dir.filePath("first.png").toStdString(), false, false, true);
    QCOMPARE(op.getBgImage().size(), QSize(64, 32));
    if (size.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("BgOperatorBase::updateBgImg. background .*"));
    // An empty name is passed as an empty string, since filePath("") would name the directory
    // itself.
    op.updateBgImg(file.isEmpty() ? std::string() : dir.filePath(file).toStdString(), blur, transparent, false);
    QCOMPARE(op.isBgBlured(), blur);
    QCOMPARE(op.isBgTransparent(), transparent);
    QVERIFY(!op.isGreenScreen());
    // Holds for every row, including those that keep the old picture and those whose file cannot
    // be loaded.
    QVERIFY(op.isBgChanged());
    QCOMPARE(op.getBgImage().size(), size);
    QCOMPARE(QSize(BgOperatorBaseTestAccess::bgWidth(op), BgOperatorBaseTestAccess::bgHeight(op)), fileSize);
    if (alpha < 0)
        return;
    QCOMPARE(op.getBgImage().format(), QImage::Format_RGBA8888);
    // The far corner is read, so a fitted picture has to reach the last row and column.
    QCOMPARE(op.getBgImage().pixelColor(size.width() - 1, size.height() - 1).alpha(), alpha);
}

// The first usable frame runs; frames within the interval at the same size
// take the last output; a new size runs at once; a slow run stretches the
// interval, a fast one brings it back.
void TestBgOperators::pacing()
{
    Script script;
    std::unique_ptr<DnnBgOperator> op = scriptedOperator(script);
    op->updateBgImage(filled(8, 8, Qt::blue));
    const QImage frame = filled(64, 36, Qt::white);
    // Runs at 1000 and ends at 1010. The next frame comes at 1030, inside the interval, and is
    // skipped.
    op->genScoreMap(frame);
    QCOMPARE(script.objects, 1);
    QCOMPARE(script.runs, 1);
    QCOMPARE(op->getOutputMat().size(), cv::Size(64, 36));
    script.now += 20;
    op->genScoreMap(frame);
    QCOMPARE(script.runs, 1);
    const QImage smaller = filled(32, 18, Qt::white, QImage::Format_RGB888);
    // Also at 1030, only 30 ms after the last run began, yet the changed size makes it run. It
    // ends at 1040.
    op->genScoreMap(smaller);
    QCOMPARE(script.runs, 2);
    QCOMPARE(op->getOutputMat().size(), cv::Size(32, 18));

    script.runMs = 55;
    script.now += 40;
    // Runs from 1080 to 1135. The 55 ms it took raise the interval to 100.
    op->genScoreMap(smaller);
    QCOMPARE(script.runs, 3);
    QCOMPARE(op->detectInterval(), 100);
    script.runMs = 30;
    script.now += 40;
    // The interval counts from a run's start: 1175 is 95 ms after 1080 and is skipped, while 1185
    // is 105 ms after it and runs, although only 50 ms have passed since that run ended.
    op->genScoreMap(smaller);
    QCOMPARE(script.runs, 3);
    script.now += 10;
    op->genScoreMap(smaller);
    QCOMPARE(script.runs, 4);
    QCOMPARE(op->detectInterval(), 40);
    // One inference object has served all the runs, across both sizes.
    QCOMPARE(script.objects, 1);
    // Another format is converted; the run gives the frame's size.
    op->genScoreMap(filled(20, 10, Qt::white, QImage::Format_ARGB32));
    QCOMPARE(script.runs, 5);
    QCOMPARE(op->getOutputMat().size(), cv::Size(20, 10));

    // A failed run leaves no output.
    script.fail = true;
    script.now += 100;
    QTest::ignoreMessage(QtInfoMsg, "<VYOAI::VirtualBackground*>(bgMode)->Process fail!!!");
    op->genScoreMap(smaller);
    QCOMPARE(script.runs, 6);
    QVERIFY(op->getOutputMat().empty());
}

void TestBgOperators::noBackgroundNoRun()
{
    Script script;
    std::unique_ptr<DnnBgOperator> op = scriptedOperator(script);
    // On a fresh operator this request brings no picture, no blur and no transparency, so there is
    // nothing to put behind the person and the frames below are ignored.
    op->updateBgImg(std::string(), false, false, false);
    for (int frame = 0; frame < 3; ++frame) {
        script.now += 50;
        op->genScoreMap(filled(16, 16, Qt::white));
    }
    op->updateBgImage(filled(4, 4, Qt::blue));
    // Now there is a background but no frame. The inference object is made only when both are
    // present, so the factory is still not called.
    op->genScoreMap(QImage());
    QCOMPARE(script.objects, 0);
    QVERIFY(!DnnBgOperatorTestAccess::hasInference(*op));
    QVERIFY(op->getOutputMat().empty());
}

void TestBgOperators::unsupportedSaysSoOnce()
{
    Script script;
    script.supported = false;
    std::unique_ptr<DnnBgOperator> op = scriptedOperator(script);
    // The spy has to be attached before the first frame, because the signal is emitted from within
    // genScoreMap().
    QSignalSpy spy(op.get(), &BgOperatorBase::hwNotSupport);
    op->updateBgImage(filled(8, 8, Qt::blue));
    QTest::ignoreMessage(QtInfoMsg, "[DnnBgOperator::genScoreMap] emit hwNotSupport");
    op->genScoreMap(filled(16, 16, Qt::white));
    QCOMPARE(spy.count(), 1);
    // The unsupported object still gets one run. Later frames come 200 ms apart, well past the
    // interval, and cause neither a run, nor a signal, nor a new object.
    QCOMPARE(script.runs, 1);
    for (int frame = 0; frame < 3; ++frame) {
        script.now += 200;
        op->genScoreMap(filled(16, 16, Qt::white));
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(script.runs, 1);
    QCOMPARE(script.objects, 1);
}

void TestBgOperators::settingsByGpuMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("gpuMode");
    QTest::newRow("0") << 0 << 3 << 256;
    QTest::newRow("1") << 1 << 2 << 128;
    QTest::newRow("2") << 2 << 2 << 256;
    QTest::newRow("3") << 3 << 1 << 0;
    // Modes outside 0 to 3 share the pair 3 and 0, which none of the four valid modes gives.
    QTest::newRow("7: the last row") << 7 << 3 << 0;
    QTest::newRow("-1: the last row") << -1 << 3 << 0;
}

void TestBgOperators::settingsByGpuMode()
{
    QFETCH(int, mode);
    QFETCH(int, device);
    QFETCH(int, gpuMode);
    Script script;
    std::unique_ptr<DnnBgOperator> op = scriptedOperator(script, mode);
    op->updateBgImage(filled(8, 8, Qt::blue));
    // Qt Test fails a test whose expected message never comes, so it is announced for these modes
    // only. The operator already exists at this point, so the message has to come from
    // genScoreMap().
    if (mode < 0 || mode > 3)
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("GPU mode .* is not one of 0 to 3"));
    // The settings reach the script through the factory, which needs a first usable frame.
    op->genScoreMap(filled(16, 16, Qt::white));
    QCOMPARE(script.objects, 1);
    QCOMPARE(int(script.settings.device), device);
    QCOMPARE(script.settings.count, 1u);
    QCOMPARE(int(script.settings.gpuMode), gpuMode);
}

// The channel's step: the first output still shows the frame, later ones
// replace it; a failed run leaves the frame; a new operator skips its first
// output again.
void TestBgOperators::channelStepTakesTheOutput()
{
    Script script;
    ChannelBackground step;
    QImage frame = filled(32, 18, Qt::white);
    QVERIFY(!step.apply(frame));
    // The step takes ownership; op is a borrowed pointer and is not used after remove().
    BgOperatorBase *op = step.install(scriptedOperator(script));
    QVERIFY(op);
    QVERIFY(!step.apply(frame));
    op->updateBgImg(std::string(), false, true, false);
    QVERIFY(step.isTransparent());
    QVERIFY(!step.apply(frame));
    QCOMPARE(frame.pixelColor(3, 3), QColor(Qt::white));
    script.now += 50;
    // 60 ms after the first run began, so this call runs again, and its output is no longer the
    // first.
    QVERIFY(step.apply(frame));
    QCOMPARE(frame.pixelColor(3, 3), QColor(10, 20, 30));

    script.fail = true;
    script.now += 50;
    QImage again = filled(32, 18, Qt::white);
    QTest::ignoreMessage(QtInfoMsg, "<VYOAI::VirtualBackground*>(bgMode)->Process fail!!!");
    QVERIFY(!step.apply(again));
    QCOMPARE(again.pixelColor(3, 3), QColor(Qt::white));

    step.remove();
    QVERIFY(!step.isInstalled());
    script.fail = false;
    // The same script serves the second operator, so the clock goes on, but the count of outputs
    // to skip starts afresh.
    step.install(scriptedOperator(script))->updateBgImg(std::string(), false, true, false);
    QVERIFY(!step.apply(again));
    script.now += 50;
    QVERIFY(step.apply(again));
}

// The class is defined in a .cpp file, so the code moc generates for it has to be included after
// it.
OCUVI_TEST_CLASS(TestBgOperators)
#include "tst_bgoperators.moc"
