// The 3D avatar background operator: what it draws with a figure of the
// stand-in library, the output size it fixes, the background fit, the
// loading picture, and how it retries a figure the library refuses.
#include "background/Image3DBgOperator.h"

#include "CVyoFilaAni.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "channel/EngineClock.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The skin colour #f1c27d is what the tests look for near the middle of the output to tell that
// the figure was drawn.
const char kFigure[] = R"({"format": "ocuvi-figure", "version": 1, "name": "T", "skin": "#f1c27d",
  "hair": "#3b2a20", "eyes": "#2b2b2b", "mouth": "#b5485d", "body": "#2a9d8f"})";

// Time stands still until a test moves it, so the wait between retries is stepped through exactly
// and without sleeping.
class ReplayClock : public EngineClock
{
public:
    qint64 nowMs() const override { return now; }
    // Not reset between tests, so a test can rely on differences but not on the absolute value.
    qint64 now = 5000000;
};

// The default grey differs from the skin colour and from the background and loading pictures, so
// one pixel tells which source it came from.
QImage frame(const QSize &size, QColor colour = QColor(40, 40, 40))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

// The tests share the operator's one instance, so each starts from init(), which drops what the
// test before left loaded.
class TestImage3DBg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void passesUnchangedWhileNotReady_data();
    void passesUnchangedWhileNotReady();
    void outputSizeFixedUntilDeInit();
    void figureOverBackgroundOrCamera();
    void portraitBackgroundCutToCentre();
    void loadingPictureWhileNothingDrawn();
    void refusedFigureRetriedEachSecond();

private:
    QString write(const QString &name, const QByteArray &bytes) const;
    QString picture(const QString &name, const QSize &size, const QColor &left, const QColor &right) const;

    QTemporaryDir m_dir;
    // The operator holds a pointer to this clock from initTestCase() until cleanupTestCase() takes
    // it back.
    ReplayClock m_clock;
    QString m_figure;
    // 52 zeros count as a face at rest; an empty vector is how a test says that there is no face
    // yet.
    const std::vector<float> m_face = std::vector<float>(52, 0.0f);
};

void TestImage3DBg::initTestCase()
{
    Image3DBgOperator::instance()->setClock(&m_clock);
    m_figure = write(QStringLiteral("t.figure.json"), kFigure);
}

void TestImage3DBg::cleanupTestCase()
{
    // The operator outlives this object, so it must keep neither paths into the temporary folder
    // nor the pointer to m_clock.
    Image3DBgOperator::instance()->init(std::string(), std::string(), std::string(), false, false, false);
    Image3DBgOperator::instance()->deInit();
    Image3DBgOperator::instance()->setClock(nullptr);
}

void TestImage3DBg::init()
{
    // QtTest runs this before each test and each data row. Without it the output size fixed by one
    // test would carry over into the next.
    Image3DBgOperator::instance()->deInit();
}

// Returns the full path, or an empty string when the file cannot be opened or fully written. An
// existing file is replaced, which the retry test uses to mend a figure under the same path. The
// file is closed on return, before the operator reads it.
QString TestImage3DBg::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// Two halves of a colour each, so a fit that cuts shows which part it kept.
QString TestImage3DBg::picture(const QString &name, const QSize &size, const QColor &left, const QColor &right) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y) {
        // An 800 wide picture has its left colour in columns 0 to 399 and its right one in 400 to
        // 799.
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, right);
    }
    const QString path = m_dir.filePath(name);
    return image.save(path) ? path : QString();
}

void TestImage3DBg::passesUnchangedWhileNotReady_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<QString>("background");   // "transparent", a missing file or a picture
    QTest::addColumn<bool>("face");
    QTest::newRow("transparent, no model") << false << "transparent" << true;
    QTest::newRow("missing background") << true << "missing.png" << true;
    QTest::newRow("no face yet") << true << "transparent" << false;
}

void TestImage3DBg::passesUnchangedWhileNotReady()
{
    QFETCH(bool, model);
    QFETCH(QString, background);
    QFETCH(bool, face);
    Image3DBgOperator *op = Image3DBgOperator::instance();
    const bool transparent = background == QLatin1String("transparent");
    op->init(model ? m_figure.toStdString() : std::string(),
             transparent ? std::string() : m_dir.filePath(background).toStdString(), std::string(), false, false,
             transparent);
    for (bool withBody : {false, true}) {
        QImage shown = frame(QSize(1280, 720));
        // The key changes when an image is written to or replaced, so an equal key shows that the
        // frame was not touched, which comparing pixels alone would not.
        const qint64 key = shown.cacheKey();
        op->renderBackground(1280, 720, shown, withBody, face ? m_face : std::vector<float>());
        QCOMPARE(shown.cacheKey(), key);
    }
}

// A height of 718 comes out as 720, and that size then holds for the 716 frame too. The last step
// shows that 716 alone would have stayed 716, so the 720 in between can only come from the first
// frame.
void TestImage3DBg::outputSizeFixedUntilDeInit()
{
    Image3DBgOperator *op = Image3DBgOperator::instance();
    op->init(m_figure.toStdString(), std::string(), std::string(), false, false, true);
    QImage shown = frame(QSize(1280, 718));
    op->renderBackground(1280, 718, shown, true, m_face);
    QCOMPARE(shown.size(), QSize(1280, 720));
    const int inits = op->initCount();
    shown = frame(QSize(1280, 716));
    op->renderBackground(1280, 716, shown, true, m_face);
    QCOMPARE(shown.size(), QSize(1280, 720));
    // A frame of another size must not make the operator load the figure again.
    QCOMPARE(op->initCount(), inits);
    op->deInit();
    shown = frame(QSize(1280, 716));
    op->renderBackground(1280, 716, shown, true, m_face);
    // deInit() keeps the paths given to init(): the next frame loads the figure again without a
    // new init() call.
    QCOMPARE(op->initCount(), inits + 1);
    QCOMPARE(shown.size(), QSize(1280, 716));
}

// Over the background the picture around the figure is the background's;
// over the camera it is the camera's.
void TestImage3DBg::figureOverBackgroundOrCamera()
{
    Image3DBgOperator *op = Image3DBgOperator::instance();
    const QString background = picture(QStringLiteral("bg.png"), QSize(800, 600), Qt::red, Qt::blue);
    op->init(m_figure.toStdString(), background.toStdString(), std::string(), false, false, false);
    QImage shown = frame(QSize(1920, 1080));
    op->renderBackground(1920, 1080, shown, false, m_face);
    QCOMPARE(shown.size(), QSize(1280, 720));
    // Both points lie near the top corners, clear of the figure, and on either side of the
    // background's seam.
    QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(1270, 10), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(640, 364), QColor("#f1c27d"));
    // The first call replaced the picture by its 1280 x 720 result, so the second needs a new
    // camera frame.
    shown = frame(QSize(1920, 1080));
    op->renderBackground(1920, 1080, shown, true, m_face);
    QCOMPARE(shown.pixelColor(10, 10), QColor(40, 40, 40));
    QCOMPARE(shown.pixelColor(640, 364), QColor("#f1c27d"));
}

void TestImage3DBg::portraitBackgroundCutToCentre()
{
    Image3DBgOperator *op = Image3DBgOperator::instance();
    // Left third red, the rest blue after the 1920 x 1080 read: the centre cut is blue and red at its edge.
    const QString background = picture(QStringLiteral("wide.png"), QSize(1920, 1080), Qt::red, Qt::blue);
    op->init(m_figure.toStdString(), background.toStdString(), std::string(), false, false, false);
    QImage shown = frame(QSize(1080, 1920));
    op->renderBackground(1080, 1920, shown, false, m_face);
    QCOMPARE(shown.size(), QSize(720, 1280));
    // Scaled to 2275 x 1280; the cut keeps x 777..1497, across the halves' seam at 1137.
    QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
    // Output column 714 is 777 + 714 = 1491 in the scaled picture, right of the seam; column 5 is
    // 782, left of it.
    QCOMPARE(shown.pixelColor(714, 5), QColor(Qt::blue));
}

void TestImage3DBg::loadingPictureWhileNothingDrawn()
{
    Image3DBgOperator *op = Image3DBgOperator::instance();
    const QString loading = picture(QStringLiteral("loading.png"), QSize(400, 300), Qt::green, Qt::green);
    op->init(m_figure.toStdString(), std::string(), loading.toStdString(), false, false, true);
    QImage shown = frame(QSize(1280, 720));
    op->renderBackground(1280, 720, shown, false, m_face);   // loads the figure
    CVyoFilaAni::myExit();                            // the library lets it go: no picture
    op->renderBackground(1280, 720, shown, false, m_face);
    // Neither the frame's 1280 x 720 nor the file's 400 x 300: a caller has to take the size from
    // the picture it gets back.
    QCOMPARE(shown.size(), QSize(1920, 1080));
    QCOMPARE(shown.pixelColor(960, 540), QColor(Qt::green));
}

// A refused figure: asked for again only once a second has passed, the
// failure logged once; frames meanwhile pass unchanged.
void TestImage3DBg::refusedFigureRetriedEachSecond()
{
    Image3DBgOperator *op = Image3DBgOperator::instance();
    const QString broken = write(QStringLiteral("broken.figure.json"), "{\"format\": ");
    op->init(broken.toStdString(), std::string(), std::string(), false, false, true);
    // Captures from here on, so the count below covers the thirty frames and nothing logged
    // earlier.
    MessageCapture messages;
    const int inits = op->initCount();
    for (int i = 0; i < 30; ++i) {
        QImage shown = frame(QSize(1280, 720));
        op->renderBackground(1280, 720, shown, true, m_face);
        QCOMPARE(shown.size(), QSize(1280, 720));
        m_clock.now += 100;
    }
    // Frame i is drawn at i x 100 ms, so the tries fall on frames 0, 10 and 20; the last frame, at
    // 2900 ms, is still within the third wait.
    QCOMPARE(op->initCount() - inits, 3);
    QCOMPARE(messages.count(QStringLiteral("the figure cannot be loaded")), 1);
    // A good figure under the same path loads at the next retry.
    QVERIFY(!write(QStringLiteral("broken.figure.json"), kFigure).isEmpty());
    // The last try was at 2000 ms and the loop left the clock at 3000, so at 4000 a retry is well
    // due.
    m_clock.now += 1000;
    QImage shown = frame(QSize(1280, 720));
    op->renderBackground(1280, 720, shown, true, m_face);
    QCOMPARE(shown.pixelColor(640, 364), QColor("#f1c27d"));
}

OCUVI_TEST_CLASS(TestImage3DBg)
#include "tst_image3dbg.moc"
