/*
 * Checks the probe's parts inside the test process: the parser and the verdict against tables, the
 * picture decoder digit by digit, and the segmenter on the built-in picture. The table slots fill
 * named columns, and their partners fetch one row at a time by those names. sampledComposite feeds
 * the verdict table by writing just the bytes that ProbeCheck reads.
 */
#include "ProbeCheck.h"
#include "ProbeOptions.h"
#include "ProbePicture.h"

#include "TestSuite.h"
#include "vyodnnl/OptSimdOrCV.h"
#include "vyodnnl/VirtualBackground.h"

#include <QtTest>

// QtTest finds the slots through the meta-object. As the class stands in a .cpp file, that code
// comes in through the .moc include at the end.
class TestProbeParts : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one of the same name plus _data and runs it once for each row,
    // so the two names must change together.
    void commandLine_data();
    void commandLine();
    void verdict_data();
    void verdict();
    void pictureDecoding();
    void builtInPictureKeepsThePerson();
};

namespace {

std::vector<std::string> toArguments(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &a : list)
        out.push_back(a.toStdString());
    return out;
}

// A 640 x 360 BGRA composite whose four sampled bytes are set.
cv::Mat sampledComposite(int rows, int cols, const std::array<int, 4> &bytes)
{
    cv::Mat composite(rows, cols, CV_8UC4, cv::Scalar::all(0));
    int i = 0;
    for (int row : {ProbeCheck::FirstRow, ProbeCheck::SecondRow}) {
        // Rows that do not exist are left out, so the cases with small pictures never write past
        // the matrix.
        if (row >= rows)
            continue;
        // With 320 columns a row ends at byte 1279 and neither byte is written; with 321 columns,
        // bytes 1280 and 1281 both fit. The index i moves on only when a byte is written.
        for (int b : {0, 1})
            if (ProbeCheck::FirstByte + b < cols * 4)
                composite.ptr<unsigned char>(row)[ProbeCheck::FirstByte + b] = static_cast<unsigned char>(bytes[i++]);
    }
    return composite;
}

} // namespace

void TestProbeParts::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<bool>("crash");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<int>("result");
    // Help appends the two texts in this order with nothing between them, and the help rows
    // compare the whole string.
    const QString help = QString::fromLatin1(ProbeOptions::UsageText) + QString::fromLatin1(ProbeOptions::NoticeText);
    QTest::newRow("none") << QStringList{} << "" << "" << false << "" << 0;
    QTest::newRow("three dashes") << QStringList{"---app_dir=/a/b"} << "/a/b" << "" << false << "" << 0;
    // The second --app_dir has no equals sign, yet it clears the folder set by the first, because
    // a missing value is stored as an empty one.
    QTest::newRow("empty values") << QStringList{"--app_dir=/x", "--app_dir", "--test_timeout="} << "" << ""
                                  << false << "" << 0;
    QTest::newRow("later overrides") << QStringList{"--test_timeout=2000", "--test_timeout=500"} << "" << "500"
                                     << false << "" << 0;
    QTest::newRow("crash without value") << QStringList{"--test_crash"} << "" << "" << true << "" << 0;
    QTest::newRow("crash 1") << QStringList{"--test_crash=1"} << "" << "" << true << "" << 0;
    QTest::newRow("crash on, yes") << QStringList{"--test_crash=yes"} << "" << "" << true << "" << 0;
    // The words that mean true are compared exactly, in lower case, so TRUE counts as any other
    // value and leaves the crash off.
    QTest::newRow("crash TRUE is off") << QStringList{"--test_crash=TRUE"} << "" << "" << false << "" << 0;
    // The later argument has a value, though an empty one, and so turns off what the first turned
    // on.
    QTest::newRow("crash empty is off") << QStringList{"--test_crash", "--test_crash="} << "" << "" << false << ""
                                        << 0;
    QTest::newRow("crash false") << QStringList{"--test_crash=false"} << "" << "" << false << "" << 0;
    // A value after help is ignored; 411 is ProbeOptions::HelpGiven.
    QTest::newRow("help, long") << QStringList{"--help=anything"} << "" << "" << false << help << 411;
    // Help does not end the parsing: the folder that follows it is still stored.
    QTest::newRow("help, one dash, then run") << QStringList{"-help", "--app_dir=/d"} << "/d" << "" << false << help
                                              << 411;
    QTest::newRow("short group") << QStringList{"-vq"} << "" << "" << false << "Unknown flag: \"-q\"\n" << 0;
    // Since the text before the equals sign is not help, each character after the dash is a flag
    // of its own: v is known, while = and 1 are reported one by one.
    QTest::newRow("equals in a group") << QStringList{"-v=1"} << "" << "" << false
                                       << "Unknown flag: \"-=\"\nUnknown flag: \"-1\"\n" << 0;
    QTest::newRow("unknown long") << QStringList{"--colour=red"} << "" << "" << false
                                  << "Unknown flag: \"--colour=red\"\n" << 0;
    // The dash is too short to be an option and the word does not begin with a dash, so both are
    // passed over without a message.
    QTest::newRow("lone dash and plain words") << QStringList{"-", "app_dir=/z"} << "" << "" << false << "" << 0;
    QTest::newRow("names are case-sensitive") << QStringList{"--APP_DIR=/u"} << "" << "" << false
                                              << "Unknown flag: \"--APP_DIR=/u\"\n" << 0;
}

void TestProbeParts::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, appDir);
    QFETCH(QString, timeout);
    QFETCH(bool, crash);
    QFETCH(QString, messages);
    QFETCH(int, result);
    ProbeOptions options;
    std::string said;
    // parse has to come first, as the checks below read the fields and messages it fills.
    QCOMPARE(options.parse(toArguments(arguments), said), result);
    QCOMPARE(QString::fromStdString(options.appDir), appDir);
    QCOMPARE(QString::fromStdString(options.timeoutText), timeout);
    QCOMPARE(options.crash, crash);
    QCOMPARE(QString::fromStdString(said), messages);
}

void TestProbeParts::verdict_data()
{
    QTest::addColumn<bool>("processed");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("sum"); // spread over the four sampled bytes
    QTest::addColumn<bool>("works");
    // 21 is the smallest sum that passes, and the next row tries the value just below it.
    QTest::newRow("sum 21 passes") << true << true << 360 << 640 << 21 << true;
    QTest::newRow("sum 20 fails") << true << true << 360 << 640 << 20 << false;
    // The sum of 400 is far above the limit, so only the flag can make this row and the next one
    // fail.
    QTest::newRow("not processed") << false << true << 360 << 640 << 400 << false;
    QTest::newRow("no hardware") << true << false << 360 << 640 << 400 << false;
    QTest::newRow("empty composite") << true << true << 0 << 0 << 0 << false;
    // Rows count from 0, so 185 rows end at row 184 and the second sampled row is missing.
    QTest::newRow("185 rows only") << true << true << 185 << 640 << 400 << false;
    QTest::newRow("1280 bytes a row") << true << true << 360 << 320 << 400 << false;
    // The smallest BGRA picture that can pass: row 185 is its last row, and the sampled bytes lie
    // in its last column.
    QTest::newRow("1284 bytes a row, 186 rows") << true << true << 186 << 321 << 400 << true;
}

void TestProbeParts::verdict()
{
    QFETCH(bool, processed);
    QFETCH(bool, hardware);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, sum);
    QFETCH(bool, works);
    // The last byte takes the remainder: 21 becomes 5, 5, 5 and 6, and 20 becomes four fives. 400
    // gives 100 in each, which still fits a byte.
    const int quarter = sum / 4;
    // A default cv::Mat has no data at all, which is the case that isEmpty has to catch before the
    // size checks.
    const cv::Mat composite =
        rows == 0 ? cv::Mat() : sampledComposite(rows, cols, {quarter, quarter, quarter, sum - 3 * quarter});
    QCOMPARE(ProbeCheck::gpuWorks(processed, hardware, composite), works);
}

void TestProbeParts::pictureDecoding()
{
    // 64 pixels of 4 bytes, at 2 digits a byte, make 512 digits a row; 36 rows make 18432.
    QCOMPARE(std::string(ProbePicture::hexText()).size(), std::size_t(18432));
    const cv::Mat picture = ProbePicture::decode(ProbePicture::hexText());
    QCOMPARE(picture.cols, 64);
    QCOMPARE(picture.rows, 36);
    QCOMPARE(picture.type(), CV_8UC4);
    // The fourth channel is alpha, so 255 throughout means an opaque picture.
    for (int row = 0; row < 36; ++row)
        for (int col = 0; col < 64; ++col)
            QCOMPARE(int(picture.at<cv::Vec4b>(row, col)[3]), 255);

    // Digits outside 0-9 and a-f count as 0; a short text leaves zeros.
    const cv::Mat odd = ProbePicture::decode("a1FgZ9f");
    // The text splits into a1, Fg, Z9 and a lone f. That f becomes the high half of its byte,
    // giving f0, and the next pixel gets no digits.
    QCOMPARE(int(odd.at<cv::Vec4b>(0, 0)[0]), 0xa1);
    QCOMPARE(int(odd.at<cv::Vec4b>(0, 0)[1]), 0x00);
    QCOMPARE(int(odd.at<cv::Vec4b>(0, 0)[2]), 0x09);
    QCOMPARE(int(odd.at<cv::Vec4b>(0, 0)[3]), 0xf0);
    QCOMPARE(int(odd.at<cv::Vec4b>(0, 1)[0]), 0);
}

// The probe's picture, scaled as the probe scales it, still shows the
// stand-in a person at the sampled pixels.
void TestProbeParts::builtInPictureKeepsThePerson()
{
    cv::Mat frame = ProbePicture::decode(ProbePicture::hexText());
    OptSimdOrCV::resizeBilinear(frame, frame, cv::Size(640, 360));
    QCOMPARE(frame.cols, 640);
    QCOMPARE(frame.rows, 360);
    const cv::Mat background(360, 640, CV_8UC4, cv::Scalar::all(0));
    bool supported = false;
    VYOAI::VirtualBackground segmenter(supported, VYOAI::COMPUTE_DEVICE_AUTO, 1, VYOAI::GPU_MODE_PRECISE, "/tmp/");
    cv::Mat composite;
    cv::Mat mask;
    QVERIFY(segmenter.Process(frame, background, composite, mask, VYOAI::kComposeMode));
    QVERIFY(!ProbeCheck::isEmpty(composite));
    // Both flags are passed as true so that the verdict rests on the pixels alone, whatever the
    // constructor reported in supported.
    QVERIFY(ProbeCheck::gpuWorks(true, true, composite));
    // A corner is background: the person was cut out, not the whole frame kept.
    QCOMPARE(int(composite.at<cv::Vec4b>(5, 5)[1]), 0);
}

OCUVI_TEST_CLASS(TestProbeParts)
#include "tst_probeparts.moc"
