// The transition worker, on the test thread with its own off-screen context:
// each case renders one step and reads the result's pixels.
#include "AnimationWorkerTestAccess.h"
#include "TestSuite.h"
#include "vyoimage/VyoImageTypes.h"
#include "gl/OpenglAnimationWorker.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QtTest>

#include <memory>

namespace {

// A colour expected at a point of the output, straight from the read-back
// (premultiplied RGBA).
struct Expected
{
    // Pixel coordinates in the output picture, so they must lie inside the area the step was
    // rendered for.
    QPoint at;
    QColor colour;
};

const QSize kWide(64, 36);     // 16:9
// Fitted into the 64 x 36 area at equal height, this leaves (64 - 48) / 2 = 8 columns free on
// either side.
const QSize kNarrow(48, 36);   // 4:3
// The colour channels are compared along with alpha, so a cleared pixel has to be zero in all
// four.
const QColor kTransparent(0, 0, 0, 0);
// Channels may differ by this much after filtering and blending.
constexpr int kTolerance = 4;

QImage solidInAnimationWorker(const QColor &colour, const QSize &size)
{
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

// Left half one colour, right half another.
QImage halves(const QColor &left, const QColor &right, const QSize &size)
{
    QImage picture = solidInAnimationWorker(left, size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x)
            picture.setPixelColor(x, y, right);
    }
    return picture;
}

// The area starts at the origin and its size also becomes the size of the output picture in
// render(), so the two cannot disagree.
_merge_img_param request(const QImage &first, const QImage &second, int kind, int step, const QSize &area,
                         int direction = 0)
{
    _merge_img_param param;
    param.first = first;
    param.second = second;
    param.type = MergeType(kind);
    param.step = step;
    param.rect = QRect(QPoint(0, 0), area);
    param.moveDirection = direction;
    return param;
}

// The output as a picture; filled with a marker byte beforehand.
QImage render(OpenglAnimationWorker &worker, const _merge_img_param &param,
              const OpenglAnimationWorker::Parameters &parameters = {}, bool *drawn = nullptr)
{
    // RGBA8888 has four bytes a pixel and so no row padding, which lets the worker write into
    // bits() as one packed block. The format is also not a premultiplied one, so pixelColor()
    // returns the bytes as they were written instead of dividing them by alpha.
    QImage output(param.rect.size(), QImage::Format_RGBA8888);
    output.fill(QColor(0xab, 0xab, 0xab, 0xab));
    // The worker's return value is handed on through drawn rather than checked here, because a
    // case may expect that nothing is drawn.
    const bool result = worker.renderTransition(param, output.bits(), parameters);
    if (drawn)
        *drawn = result;
    return output;
}

// The limit is inclusive and holds for each channel on its own: an expected 191 accepts 187 to
// 195. Alpha counts too, so a right colour with wrong coverage fails.
bool near(const QColor &actual, const QColor &expected)
{
    return qAbs(actual.red() - expected.red()) <= kTolerance && qAbs(actual.green() - expected.green()) <= kTolerance
        && qAbs(actual.blue() - expected.blue()) <= kTolerance
        && qAbs(actual.alpha() - expected.alpha()) <= kTolerance;
}

QString describe(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

// Fails with the point and both colours.
#define COMPARE_AT(output, expected)                                                                           \
    do {                                                                                                       \
        const QColor actual = (output).pixelColor((expected).at);                                              \
        QVERIFY2(near(actual, (expected).colour),                                                              \
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")                                     \
                                .arg((expected).at.x())                                                        \
                                .arg((expected).at.y())                                                        \
                                .arg(describe(actual), describe((expected).colour))));                         \
    } while (false)

} // namespace

// QtTest keeps data columns as QVariant values, so the list type has to be known to the meta-type
// system. The macro specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Expected>)

class TestAnimationWorker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void step_data();
    void step();
    void tiltTurnsThePushVertical();
    void nothingDrawn_data();
    void nothingDrawn();
    void drawsAfterReleaseAndResize();

private:
    std::unique_ptr<OpenglAnimationWorker> m_worker;
};

// QtTest calls this before each data row as well as before each plain case. The worker keeps its
// tilt between steps, so a fresh one stops a row from depending on those before it.
void TestAnimationWorker::init()
{
    m_worker = std::make_unique<OpenglAnimationWorker>();
}

void TestAnimationWorker::cleanup()
{
    m_worker.reset();
}

// Each row names two pictures, a kind, a step in percent and a direction, then the colours
// expected at chosen points. The points keep clear of moving edges, where filtering mixes the
// neighbouring colours.
void TestAnimationWorker::step_data()
{
    QTest::addColumn<QImage>("first");
    QTest::addColumn<QImage>("second");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QVector<Expected>>("expected");

    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    const QColor yellow(255, 255, 0);
    const QImage redWide = solidInAnimationWorker(red, kWide);
    const QImage blueWide = solidInAnimationWorker(blue, kWide);
    const QImage redNarrow = solidInAnimationWorker(red, kNarrow);
    const QImage blueNarrow = solidInAnimationWorker(blue, kNarrow);
    const QPoint centre(32, 18);
    // Two opposite corners and the centre: enough to show that a single colour covers the whole
    // area.
    const QVector<QPoint> spread{{2, 2}, centre, {61, 33}};

    auto everywhere = [&spread](const QColor &colour) {
        QVector<Expected> expected;
        for (const QPoint &point : spread)
            expected.append({point, colour});
        return expected;
    };

    QTest::newRow("fade 0: outgoing only") << redWide << blueWide << 0 << 0 << 0 << everywhere(red);
    // Red keeps a quarter, 0.25 * 255 = 64, and blue gets three quarters, 0.75 * 255 = 191.
    QTest::newRow("fade 50: incoming at 0.75 over outgoing")
        << redWide << blueWide << 0 << 50 << 0 << everywhere(QColor(64, 0, 191));
    QTest::newRow("fade 100: incoming only") << redWide << blueWide << 0 << 100 << 0 << everywhere(blue);
    // Kind 42 must end like the fade at step 100, with the incoming picture alone, instead of
    // drawing nothing.
    QTest::newRow("unknown kind fades") << redWide << blueWide << 42 << 100 << 0 << everywhere(blue);

    // Two-coloured pictures show which part of each is visible, not just which picture, so a push
    // that squeezes a picture instead of shifting it would fail.
    const QImage outgoingHalves = halves(red, green, kWide);
    const QImage incomingHalves = halves(blue, yellow, kWide);
    // Half way, both pictures have moved 32 columns to the left: column 4 shows the outgoing
    // picture's column 36, which is green, and column 36 shows the incoming one's column 4, which
    // is blue.
    QTest::newRow("push 50 to the left") << outgoingHalves << incomingHalves << 1 << 50 << 0
                                         << QVector<Expected>{{{4, 18}, green}, {{28, 18}, green},
                                                              {{36, 18}, blue}, {{60, 18}, blue}};
    // Direction 1 mirrors the movement: column 4 shows the incoming picture's column 36, yellow,
    // and column 36 the outgoing one's column 4, red.
    QTest::newRow("push 50 to the right") << outgoingHalves << incomingHalves << 1 << 50 << 1
                                          << QVector<Expected>{{{4, 18}, yellow}, {{28, 18}, yellow},
                                                               {{36, 18}, red}, {{60, 18}, red}};

    // Margin m = 0.125: the 4:3 pictures span x 8..55 of the 16:9 area.
    const QVector<QPoint> acrossNarrow{{9, 18}, centre, {54, 18}};
    // Columns 3 and 60 lie in the free bars and must stay transparent, while 9 and 54 lie just
    // inside the picture's edges, so a shifted or stretched picture is noticed.
    auto acrossPicture = [&acrossNarrow](const QColor &colour) {
        QVector<Expected> expected{{{3, 18}, kTransparent}, {{60, 18}, kTransparent}};
        for (const QPoint &point : acrossNarrow)
            expected.append({point, colour});
        return expected;
    };
    // The wipe's edge runs over the whole area, bars included: 0.12 is still short of the margin
    // 0.125, so no incoming column shows yet.
    QTest::newRow("wipe 12: incoming not yet") << redNarrow << blueNarrow << 3 << 12 << 0 << acrossPicture(red);
    QTest::newRow("wipe 50: edge in the middle")
        << redNarrow << blueNarrow << 3 << 50 << 0
        << QVector<Expected>{{{14, 18}, red}, {{50, 18}, blue}, {{3, 18}, kTransparent}};
    QTest::newRow("wipe 50 from the left")
        << redNarrow << blueNarrow << 3 << 50 << 1 << QVector<Expected>{{{14, 18}, blue}, {{50, 18}, red}};
    // The counterpart at the far side: 0.88 is past 1 - 0.125 = 0.875, so the edge has left the
    // picture and no outgoing column remains.
    QTest::newRow("wipe 88: incoming whole") << redNarrow << blueNarrow << 3 << 88 << 0 << acrossPicture(blue);

    QTest::newRow("door 0: closed") << redWide << blueWide << 4 << 0 << 0 << everywhere(red);
    // The outgoing picture has parted toward both sides while the incoming one is still smaller
    // than the area, so the middle column is empty near the top.
    QTest::newRow("door 50: panels beside the growing picture")
        << redWide << blueWide << 4 << 50 << 0
        << QVector<Expected>{{{8, 18}, red}, {{56, 18}, red}, {centre, blue}, {{32, 3}, kTransparent}};
    QTest::newRow("door 100: open") << redWide << blueWide << 4 << 100 << 0 << everywhere(blue);

    // Radius 0.5 of the width (32 px), soft for 0.03 of it beyond.
    QTest::newRow("iris 50") << redWide << blueWide << 2 << 50 << 0
                             << QVector<Expected>{{centre, blue}, {{3, 18}, blue}, {{32, 1}, blue},
                                                  {{1, 1}, red}, {{62, 34}, red}};
    // A fully transparent incoming picture makes the hole visible: if the outgoing one were still
    // drawn beneath it, the centre would be red.
    QTest::newRow("iris past 50: outgoing open inside")
        << redWide << solidInAnimationWorker(QColor(0, 0, 255, 0), kWide) << 2 << 51 << 0
        << QVector<Expected>{{centre, kTransparent}, {{1, 1}, red}};

    QTest::newRow("shred 100: incoming on top") << redWide << blueWide << 5 << 100 << 0 << everywhere(blue);
}

void TestAnimationWorker::step()
{
    QFETCH(QImage, first);
    QFETCH(QImage, second);
    QFETCH(int, kind);
    QFETCH(int, step);
    QFETCH(int, direction);
    QFETCH(QVector<Expected>, expected);

    bool drawn = false;
    const QImage output = render(*m_worker, request(first, second, kind, step, kWide, direction), {}, &drawn);
    QVERIFY(drawn);
    // The comparison macro returns from this method at the first point that differs, so later
    // points of that row go unreported.
    for (const Expected &point : expected)
        COMPARE_AT(output, point);
}

// rotation_x 10 tilts about the x axis: the push runs vertically, the
// outgoing picture leaving toward the first rows, and the tilt stays for a
// step whose parameters leave it out.
void TestAnimationWorker::tiltTurnsThePushVertical()
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // One request serves the three renders below, so that differences between them come from the
    // parameters alone.
    const _merge_img_param param = request(solidInAnimationWorker(red, kWide), solidInAnimationWorker(blue, kWide), RIGHT_IN_LEFT_OUT, 50, kWide);

    const QImage tilted = render(*m_worker, param, {{"rotation_x", 10.0}});
    // The worker stores the angle with its sign turned: 10 in the parameters becomes -10.
    QCOMPARE(AnimationWorkerTestAccess::xAngle(*m_worker), -10.0f);
    QCOMPARE(AnimationWorkerTestAccess::yAngle(*m_worker), 0.0f);
    COMPARE_AT(tilted, (Expected{{32, 3}, red}));
    COMPARE_AT(tilted, (Expected{{32, 33}, blue}));
    // Near the middle row the tilted pictures leave a gap between them, through which the cleared
    // output shows.
    COMPARE_AT(tilted, (Expected{{32, 16}, kTransparent}));

    // The map is not empty but lacks rotation_x, so the stored angle has to survive it, and the
    // picture must match the tilted one exactly.
    const QImage kept = render(*m_worker, param, {{"unrelated", 3.0}});
    QCOMPARE(AnimationWorkerTestAccess::xAngle(*m_worker), -10.0f);
    QCOMPARE(kept, tilted);

    // An explicit 0 is a value like any other and ends the tilt: the push is horizontal again,
    // with red on the left half and blue on the right.
    const QImage flat = render(*m_worker, param, {{"rotation_x", 0.0}});
    COMPARE_AT(flat, (Expected{{16, 18}, red}));
    COMPARE_AT(flat, (Expected{{48, 18}, blue}));
}

void TestAnimationWorker::nothingDrawn_data()
{
    QTest::addColumn<bool>("withOutgoing");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<uchar>("byte");

    // Kind 6 counts as drawn although no picture appears: the output is cleared, so the marker
    // bytes must all have become 0. Without an outgoing picture the worker reports false and
    // leaves the marker in place.
    QTest::newRow("pause kind: transparent") << true << 6 << true << uchar(0);
    QTest::newRow("empty outgoing: untouched") << false << 0 << false << uchar(0xab);
}

void TestAnimationWorker::nothingDrawn()
{
    QFETCH(bool, withOutgoing);
    QFETCH(int, kind);
    QFETCH(bool, drawn);
    QFETCH(uchar, byte);

    const QImage outgoing = withOutgoing ? solidInAnimationWorker(Qt::red, kWide) : QImage();
    // Starts as the opposite of the expected value, so the comparison fails if render() does not
    // set it.
    bool result = !drawn;
    const QImage output = render(*m_worker, request(outgoing, solidInAnimationWorker(Qt::blue, kWide), kind, 50, kWide), {}, &result);
    QCOMPARE(result, drawn);
    // The whole buffer is compared instead of a few points, so a single byte written or left over
    // by mistake is found.
    const QByteArray bytes(reinterpret_cast<const char *>(output.constBits()), int(output.sizeInBytes()));
    QCOMPARE(bytes, QByteArray(bytes.size(), char(byte)));
}

// The owner releases the GL buffers on a pause; the next step sets up again,
// and a new area size resizes the output.
void TestAnimationWorker::drawsAfterReleaseAndResize()
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QImage outgoing = solidInAnimationWorker(red, kWide);
    const QImage incoming = solidInAnimationWorker(blue, kWide);
    COMPARE_AT(render(*m_worker, request(outgoing, incoming, SHRED, 100, kWide)), (Expected{{32, 18}, blue}));

    // Both releases come between two identical requests on one worker, so the second picture can
    // be right only if the worker rebuilds what it needs.
    m_worker->releaseTextures();
    m_worker->releaseBuffers();
    const QImage again = render(*m_worker, request(outgoing, incoming, SHRED, 100, kWide));
    COMPARE_AT(again, (Expected{{32, 18}, blue}));

    // The sources stay 64 x 36 while the area shrinks to 32 x 18. The points near two opposite
    // corners show that the picture is scaled to the new area.
    const QSize half(32, 18);
    const QImage smaller = render(*m_worker, request(outgoing, incoming, FADE_IN_FADE_OUT, 0, half));
    QCOMPARE(smaller.size(), half);
    COMPARE_AT(smaller, (Expected{{1, 1}, red}));
    COMPARE_AT(smaller, (Expected{{30, 16}, red}));
}

OCUVI_TEST_CLASS(TestAnimationWorker)
#include "tst_animationworker.moc"
