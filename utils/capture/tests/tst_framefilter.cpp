#include "CVideoFrameFilter.h"
#include "TestSuite.h"

#include <QtAV/AVPlayer.h>
#include <QtAV/Statistics.h>
#include <QtAV/VideoFrame.h>

#include <QSignalSpy>
#include <QtTest>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <cstring>
#include <set>

namespace {

// A solid grey YUV 4:2:0 picture (luma 16 is black, 235 white).
QtAV::VideoFrame greyFrame(int width, int height, quint8 luma)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return {};
    }
    std::memset(frame->data[0], luma, size_t(frame->linesize[0]) * height);
    std::memset(frame->data[1], 128, size_t(frame->linesize[1]) * ((height + 1) / 2));
    std::memset(frame->data[2], 128, size_t(frame->linesize[2]) * ((height + 1) / 2));
    QtAV::VideoFrame result(frame);
    av_frame_free(&frame);
    return result;
}

QtAV::Statistics streamStatistics(int width, int height, qint64 positionMs = 0)
{
    QtAV::Statistics statistics;
    statistics.video_only.width = width;
    statistics.video_only.height = height;
    statistics.video.current_time = QTime(0, 0).addMSecs(int(positionMs));
    return statistics;
}

QImage currentImage(const CVideoFrameFilter &filter)
{
    QImage image;
    filter.getImage(image);
    return image;
}

} // namespace

class CVideoFrameFilterTestAccess
{
public:
    static int pictures(const CVideoFrameFilter &filter) { return int(filter.m_slots.size()); }
};

class TestVideoFrameFilter : public QObject
{
    Q_OBJECT

private slots:
    void outputSize_data();
    void outputSize();
    void extractedStillSurvivesOneFrame();
    void readersShareThePicture();
    void tickTakesEachFrameOnceInOrder();
    void pausedClockKeepsFramesAheadWaiting();
    void takenPicturesAreConvertedIntoAgain();
    void stallPicturesAreGivenBack();
    void libavFilterRotates();
    void badFramesLeaveThePicture();
};

void TestVideoFrameFilter::outputSize_data()
{
    QTest::addColumn<QSize>("stream");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("no limit, width lowered to a multiple of 4") << QSize(1366, 768) << QSize(0, 0) << QSize(1364, 766);
    QTest::newRow("4K bounded to 720p") << QSize(3840, 2160) << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("limit without height ignored") << QSize(3840, 2160) << QSize(1280, 0) << QSize(3840, 2160);
    QTest::newRow("stream smaller than the limit") << QSize(640, 360) << QSize(1280, 720) << QSize(640, 360);
    QTest::newRow("height binds") << QSize(1000, 1000) << QSize(1280, 720) << QSize(720, 720);
    // The scaler's unscaled path writes past such widths.
    QTest::newRow("portrait 360 wide") << QSize(360, 640) << QSize(0, 0) << QSize(360, 640);
}

void TestVideoFrameFilter::outputSize()
{
    QFETCH(QSize, stream);
    QFETCH(QSize, limit);
    QFETCH(QSize, expected);

    CVideoFrameFilter filter;
    filter.setOutputLimit(limit.width(), limit.height());
    QSignalSpy positions(&filter, &CVideoFrameFilter::positionChanged);
    QtAV::Statistics statistics = streamStatistics(stream.width(), stream.height(), 1234);
    QtAV::VideoFrame frame = greyFrame(stream.width(), stream.height(), 235);
    QVERIFY(frame.isValid());

    filter.process(&statistics, &frame);

    const QImage image = currentImage(filter);
    QCOMPARE(image.size(), expected);
    QCOMPARE(image.format(), CVideoFrameFilter::kPictureFormat);
    QVERIFY(qGray(image.pixel(expected.width() / 2, expected.height() / 2)) > 230);
    QCOMPARE(positions.count(), 1);
    QCOMPARE(positions.first().first().toLongLong(), 1234);
}

void TestVideoFrameFilter::extractedStillSurvivesOneFrame()
{
    CVideoFrameFilter filter;
    QtAV::Statistics statistics = streamStatistics(160, 120);
    QImage still(320, 240, QImage::Format_RGB888);
    still.fill(Qt::red);

    filter.setExtractedImage(still);
    QtAV::VideoFrame frame = greyFrame(160, 120, 16);
    filter.process(&statistics, &frame);
    QCOMPARE(currentImage(filter).constBits(), still.constBits());

    filter.process(&statistics, &frame);
    const QImage decoded = currentImage(filter);
    QCOMPARE(decoded.size(), QSize(160, 120));
    QVERIFY(qGray(decoded.pixel(80, 60)) < 25);
}

void TestVideoFrameFilter::readersShareThePicture()
{
    CVideoFrameFilter filter;
    QtAV::Statistics statistics = streamStatistics(160, 120);
    QtAV::VideoFrame black = greyFrame(160, 120, 16);
    QtAV::VideoFrame white = greyFrame(160, 120, 235);

    filter.process(&statistics, &black);
    const QImage first = currentImage(filter);
    QCOMPARE(currentImage(filter).constBits(), first.constBits());

    // A reader's picture never changes under it, nor a frame the tick has
    // not taken yet.
    filter.process(&statistics, &white);
    QVERIFY(qGray(first.pixel(80, 60)) < 25);
    QVERIFY(qGray(currentImage(filter).pixel(80, 60)) > 230);
    QImage taken;
    QVERIFY(filter.takeImage(taken));
    QCOMPARE(taken.constBits(), first.constBits());
    QVERIFY(qGray(taken.pixel(80, 60)) < 25);
}

// Two frames decoded between two ticks both reach the tick, the older first;
// a reader of the newest takes none; the frames the player hands over ahead
// of its clock all wait, and one more for a late tick, so ticks
// that find the decoder held up still take each frame; past those, the
// oldest goes; a still shown after a seek is the next taken.
void TestVideoFrameFilter::tickTakesEachFrameOnceInOrder()
{
    CVideoFrameFilter filter;
    QtAV::Statistics statistics = streamStatistics(160, 120);
    constexpr int kWaiting = CVideoFrameFilter::kWaiting;
    QVector<quint8> lumas;
    for (int i = 0; i < kWaiting + 2; ++i)
        lumas.append(quint8(30 + 20 * i));
    QList<QtAV::VideoFrame> frames;
    for (const quint8 luma : lumas)
        frames.append(greyFrame(160, 120, luma));
    // The grey of the frame taken, -1 when the take did not say expectNew.
    const auto taken = [&filter](bool expectNew) {
        QImage picture;
        const bool fresh = filter.takeImage(picture);
        return fresh == expectNew && !picture.isNull() ? qGray(picture.pixel(80, 60)) : -1;
    };
    const auto grey = [](quint8 luma) { return qRound((luma - 16) * 255.0 / 219.0); };
    const auto near = [](int actual, int expected) { return qAbs(actual - expected) <= 3; };

    QImage nothing;
    QVERIFY(!filter.takeImage(nothing));
    QVERIFY(nothing.isNull());

    filter.process(&statistics, &frames[0]);
    filter.process(&statistics, &frames[1]);
    QVERIFY(near(qGray(currentImage(filter).pixel(80, 60)), grey(lumas[1])));
    QVERIFY(near(taken(true), grey(lumas[0])));
    QVERIFY(near(taken(true), grey(lumas[1])));
    QVERIFY(near(taken(false), grey(lumas[1])));

    // A decoder that ran ahead, then lost the cores for as many ticks.
    for (int i = 2; i < 2 + kWaiting; ++i)
        filter.process(&statistics, &frames[i]);
    for (int i = 2; i < 2 + kWaiting; ++i)
        QVERIFY2(near(taken(true), grey(lumas[i])), qPrintable(QString::number(i)));
    QVERIFY(near(taken(false), grey(lumas[1 + kWaiting])));

    for (int i = 0; i < lumas.size(); ++i)
        filter.process(&statistics, &frames[i]);
    for (int i = lumas.size() - kWaiting; i < lumas.size(); ++i)
        QVERIFY2(near(taken(true), grey(lumas[i])), qPrintable(QString::number(i)));

    filter.process(&statistics, &frames[0]);
    QImage still(160, 120, QImage::Format_RGB888);
    still.fill(Qt::red);
    filter.setExtractedImage(still);
    QImage picture;
    QVERIFY(filter.takeImage(picture));
    QCOMPARE(picture.constBits(), still.constBits());
    QVERIFY(!filter.takeImage(picture));
    QCOMPARE(picture.constBits(), still.constBits());
}

// A paused player's frames, handed over ahead of its clock, wait: the tick
// keeps the picture where the clock stopped, a still shown meanwhile (a seek)
// comes through, and once the clock runs again the frames follow in order.
void TestVideoFrameFilter::pausedClockKeepsFramesAheadWaiting()
{
    CVideoFrameFilter filter;
    QtAV::Statistics statistics = streamStatistics(160, 120);
    const quint8 lumas[] = {40, 70, 100, 130, 160, 190};
    QList<QtAV::VideoFrame> frames;
    for (int i = 0; i < 6; ++i) {
        frames.append(greyFrame(160, 120, lumas[i]));
        frames.last().setTimestamp(2.0 + 0.1 * i);
    }
    const auto grey = [](quint8 luma) { return qRound((luma - 16) * 255.0 / 219.0); };
    const auto greyOf = [](const QImage &picture) { return picture.isNull() ? -1 : qGray(picture.pixel(80, 60)); };
    const auto near = [](int actual, int expected) { return qAbs(actual - expected) <= 3; };
    for (int i = 0; i < CVideoFrameFilter::kWaiting; ++i)
        filter.process(&statistics, &frames[i]);

    QImage picture;
    QVERIFY(filter.takeImage(picture, 2.15));
    QVERIFY(near(greyOf(picture), grey(lumas[0])));
    QVERIFY(filter.takeImage(picture, 2.15));
    QVERIFY(near(greyOf(picture), grey(lumas[1])));
    for (int tick = 0; tick < 3; ++tick) {
        QVERIFY(!filter.takeImage(picture, 2.15));
        QVERIFY(near(greyOf(picture), grey(lumas[1])));
    }

    QImage still(160, 120, QImage::Format_RGB888);
    still.fill(Qt::red);
    filter.setExtractedImage(still);
    QVERIFY(filter.takeImage(picture, 2.15));
    QCOMPARE(picture.constBits(), still.constBits());
    // The frame the still stands in for goes; the one after waits.
    filter.process(&statistics, &frames[4]);
    filter.process(&statistics, &frames[5]);
    QVERIFY(!filter.takeImage(picture, 2.15));
    QCOMPARE(picture.constBits(), still.constBits());

    QVERIFY(filter.takeImage(picture));
    QVERIFY(near(greyOf(picture), grey(lumas[5])));
}

// The pictures the tick has taken and let go are converted into again: a
// video that plays for long makes no new picture a frame, and each frame is
// still another picture to the engine.
void TestVideoFrameFilter::takenPicturesAreConvertedIntoAgain()
{
    CVideoFrameFilter filter;
    QtAV::Statistics statistics = streamStatistics(160, 120);
    QtAV::VideoFrame black = greyFrame(160, 120, 16);
    QtAV::VideoFrame white = greyFrame(160, 120, 235);
    constexpr int kFrames = 20;
    std::set<qint64> pictures;   // the upper half of a cache key names the picture's data
    std::set<qint64> keys;
    for (int i = 0; i < kFrames; ++i) {
        const bool bright = i % 2 == 1;
        filter.process(&statistics, bright ? &white : &black);
        QImage picture;
        QVERIFY(filter.takeImage(picture));
        QCOMPARE(qGray(picture.pixel(80, 60)) > 128, bright);
        pictures.insert(picture.cacheKey() >> 32);
        keys.insert(picture.cacheKey());
    }
    QVERIFY2(pictures.size() <= 3, qPrintable(QStringLiteral("%1 pictures made").arg(pictures.size())));
    QCOMPARE(int(keys.size()), kFrames);
}

// A stall makes a picture for each frame it holds back; once the tick has
// taken them, steady playing keeps the few it needs and lets the rest go.
void TestVideoFrameFilter::stallPicturesAreGivenBack()
{
    CVideoFrameFilter filter;
    QtAV::Statistics statistics = streamStatistics(160, 120);
    QtAV::VideoFrame frame = greyFrame(160, 120, 100);
    QImage picture;
    for (int i = 0; i < 3; ++i) {
        filter.process(&statistics, &frame);
        QVERIFY(filter.takeImage(picture));
    }
    for (int i = 0; i < CVideoFrameFilter::kWaiting; ++i)
        filter.process(&statistics, &frame);
    QVERIFY(CVideoFrameFilterTestAccess::pictures(filter) >= CVideoFrameFilter::kWaiting);
    for (int i = 0; i < CVideoFrameFilter::kWaiting; ++i)
        QVERIFY(filter.takeImage(picture));
    for (int i = 0; i < 3; ++i) {
        filter.process(&statistics, &frame);
        QVERIFY(filter.takeImage(picture));
    }
    // The newest, the one taken last and two spares.
    const int kept = CVideoFrameFilterTestAccess::pictures(filter);
    QVERIFY2(kept <= 4, qPrintable(QString::number(kept)));
    QCOMPARE(qGray(picture.pixel(80, 60)), qGray(currentImage(filter).pixel(80, 60)));
}

void TestVideoFrameFilter::libavFilterRotates()
{
    CVideoFrameFilter filter;
    filter.setOptions(QStringLiteral("transpose=1"));
    filter.setUseLibavFilter(true);
    QtAV::Statistics statistics = streamStatistics(160, 120);
    QtAV::VideoFrame frame = greyFrame(160, 120, 235);

    filter.process(&statistics, &frame);

    QCOMPARE(currentImage(filter).size(), QSize(120, 160));
}

void TestVideoFrameFilter::badFramesLeaveThePicture()
{
    CVideoFrameFilter filter;
    QSignalSpy positions(&filter, &CVideoFrameFilter::positionChanged);
    QtAV::Statistics noSize;
    QtAV::VideoFrame empty;
    QtAV::VideoFrame tiny = greyFrame(2, 2, 235);

    filter.process(&noSize, nullptr);
    filter.process(&noSize, &empty);
    filter.process(&noSize, &tiny);
    filter.setExtractedImage(QImage());

    QVERIFY(currentImage(filter).isNull());
    QCOMPARE(positions.count(), 0);

    // Statistics without a size fall back to the frame's own.
    QtAV::VideoFrame frame = greyFrame(160, 120, 235);
    filter.process(&noSize, &frame);
    QCOMPARE(currentImage(filter).size(), QSize(160, 120));
}

OCUVI_TEST_CLASS(TestVideoFrameFilter)
#include "tst_framefilter.moc"
