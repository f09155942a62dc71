// The BGR drawer in a context of the test's own under Mesa: the picture
// covers the viewport first row at the top, rows padded to 4 bytes are read
// as padded, the texture's storage follows the picture's size, and empty or
// refused pictures leave the framebuffer as it was.
#include "GlTestContext.h"
#include "TestSuite.h"
#include "gl/BgrImageDrawer.h"
#include "vyoimage/OpenglImageManager.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtTest>

#include <memory>

namespace {

// Draws small pictures into an offscreen framebuffer, reads it back and compares it pixel by pixel
// with the picture or with the plain clear colour. A test clears a target, draws through a
// BgrImageDrawer of its own or through OpenglImageManager::instance(), then hands the target to
// difference(), where an empty string means a match. The tests share one GL context, made current
// in initTestCase(), and clearedTarget() works only while a context is current. A test that
// releases it or moves to another makes it current again on its way out, since the next test
// counts on that.
const QColor kClearColour(0, 200, 0);

// A picture whose every pixel differs from its neighbours, so a flipped, shifted
// or mis-strided read shows.
QImage patternPicture(int width, int height, int seed)
{
    // QImage aligns each row to 4 bytes, so at 3 bytes a pixel the width alone decides the
    // padding.
    QImage picture(width, height, QImage::Format_BGR888);
    // The remainder keeps each channel within 0 to 255: with seed 11, x = 6 gives red 251 and x =
    // 7 gives 291, which wraps to 35.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor((x * 40 + seed) % 256, (y * 60 + seed) % 256, (x * y * 7 + seed) % 256));
    return picture;
}

// A framebuffer of the viewport's size, cleared to kClearColour, bound.
std::unique_ptr<QOpenGLFramebufferObject> clearedTarget(const QSize &size)
{
    auto target = std::make_unique<QOpenGLFramebufferObject>(size);
    // The target stays bound on return, so the caller's next draw lands in it.
    target->bind();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glViewport(0, 0, size.width(), size.height());
    // 200 / 255 is stored in an 8-bit channel as 200 again, which lets the tests compare colours
    // exactly, without a tolerance.
    gl->glClearColor(kClearColour.redF(), kClearColour.greenF(), kClearColour.blueF(), 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return target;
}

// The framebuffer's picture, top row first, against the expected one.
QString difference(QOpenGLFramebufferObject &target, const QImage &expected)
{
    // toImage() already turns GL's bottom-up rows over, and the shared RGB888 format takes alpha
    // and channel order out of the comparison.
    const QImage shown = target.toImage().convertToFormat(QImage::Format_RGB888);
    const QImage wanted = expected.convertToFormat(QImage::Format_RGB888);
    // The walk covers the expected picture's size, so callers pass one as large as the
    // framebuffer. It stops at the first wrong pixel.
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x)
            if (shown.pixelColor(x, y) != wanted.pixelColor(x, y))
                return QStringLiteral("(%1, %2) shows %3, not %4")
                    .arg(x).arg(y).arg(shown.pixelColor(x, y).name(), wanted.pixelColor(x, y).name());
    return QString();
}

// What the framebuffer must still show when a draw was refused.
QImage clearedPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(kClearColour);
    return picture;
}

} // namespace

class TestBgrDrawer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void drawsThePictureFirstRowAtTheTop_data();
    void drawsThePictureFirstRowAtTheTop();
    void storageFollowsThePicturesSize();
    void emptyPicturesDrawNothing_data();
    void emptyPicturesDrawNothing();
    void setUpWaitsForAContext();
    void facadeRefusesOtherDepths();
    void facadeDrawsInEachCallersContext();

private:
    // Made in initTestCase() and kept for the whole class, so GL state carries over from one test
    // to the next.
    std::unique_ptr<GlTestContext> m_context;
};

void TestBgrDrawer::initTestCase()
{
    m_context = std::make_unique<GlTestContext>();
    // A failure here ends the class's run before any test could draw without a context.
    QVERIFY(m_context->isValid());
    QVERIFY(m_context->makeCurrent());
}

void TestBgrDrawer::cleanupTestCase()
{
    m_context.reset();
}

// Qt Test runs the method of the same name without _data once for each row. Widths 8, 6, 7 and 1
// take 24, 18, 21 and 3 bytes a row, padded to 24, 20, 24 and 4.
void TestBgrDrawer::drawsThePictureFirstRowAtTheTop_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("rows of whole words") << QSize(8, 6);
    QTest::newRow("rows padded by 2 bytes") << QSize(6, 5);
    QTest::newRow("rows padded by 3 bytes") << QSize(7, 3);
    QTest::newRow("one column") << QSize(1, 4);
}

void TestBgrDrawer::drawsThePictureFirstRowAtTheTop()
{
    QFETCH(QSize, size);
    BgrImageDrawer drawer;
    const QImage picture = patternPicture(size.width(), size.height(), 11);
    auto target = clearedTarget(size);
    drawer.draw(picture.constBits(), picture.width(), picture.height());
    const QString wrong = difference(*target, picture);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestBgrDrawer::storageFollowsThePicturesSize()
{
    BgrImageDrawer drawer;
    const QSize size(6, 4);
    auto target = clearedTarget(size);
    const QImage first = patternPicture(6, 4, 1);
    drawer.draw(first.constBits(), 6, 4);
    QCOMPARE(drawer.storageSize(), size);
    // Same size but another seed: pixel (0, 0) goes from 1, 1, 1 to 99, 99, 99, so a draw that
    // kept the old texels because the size had not changed would show.
    const QImage second = patternPicture(6, 4, 99);
    drawer.draw(second.constBits(), 6, 4);
    QCOMPARE(drawer.storageSize(), size);
    QString wrong = difference(*target, second);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("same size: ") + wrong));

    // 5 x 3 is smaller than 6 x 4 both ways, so the storage has to shrink too. Its rows also
    // change their padding, from 18 bytes in 20 to 15 bytes in 16.
    const QImage larger = patternPicture(5, 3, 50);
    // The new framebuffer is made and bound before the assignment destroys the old one.
    target = clearedTarget(QSize(5, 3));
    drawer.draw(larger.constBits(), 5, 3);
    QCOMPARE(drawer.storageSize(), QSize(5, 3));
    wrong = difference(*target, larger);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("new size: ") + wrong));
}

void TestBgrDrawer::emptyPicturesDrawNothing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("nullBits");
    QTest::newRow("0 x N") << 0 << 4 << false;
    QTest::newRow("N x 0") << 4 << 0 << false;
    QTest::newRow("negative") << -4 << 4 << false;
    QTest::newRow("null bits") << 4 << 4 << true;
}

void TestBgrDrawer::emptyPicturesDrawNothing()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, nullBits);
    BgrImageDrawer drawer;
    // The bits behind the pointer are a full 4 x 4 picture in every row, so only the arguments
    // make the picture empty.
    const QImage picture = patternPicture(4, 4, 3);
    auto target = clearedTarget(QSize(4, 4));
    drawer.draw(nullBits ? nullptr : picture.constBits(), width, height);
    // A size of 0 x 0 shows that no storage was set up for the refused picture.
    QCOMPARE(drawer.storageSize(), QSize(0, 0));
    const QString wrong = difference(*target, clearedPicture(QSize(4, 4)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestBgrDrawer::setUpWaitsForAContext()
{
    BgrImageDrawer drawer;
    const QImage picture = patternPicture(4, 4, 7);
    m_context->doneCurrent();
    // Has to be registered before the draw. Qt Test also fails the test if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, "[BgrImageDrawer::draw]no current OpenGL context");
    drawer.draw(picture.constBits(), 4, 4);
    QCOMPARE(drawer.storageSize(), QSize(0, 0));
    QVERIFY(m_context->makeCurrent());
    // The same drawer is used again, so a first attempt without a context must not leave it unable
    // to draw.
    auto target = clearedTarget(QSize(4, 4));
    drawer.draw(picture.constBits(), 4, 4);
    const QString wrong = difference(*target, picture);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestBgrDrawer::facadeRefusesOtherDepths()
{
    const QSize size(6, 4);
    auto target = clearedTarget(size);
    QTest::ignoreMessage(QtWarningMsg, "drawBgrImage: a picture of 8 bits a pixel is not drawn");
    // The picture's pixels are never filled in; its depth alone is what gets it refused.
    OpenglImageManager::instance()->drawBgrImage(QImage(size, QImage::Format_Grayscale8));
    QString wrong = difference(*target, clearedPicture(size));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("8-bit picture: ") + wrong));

    // Drawn into the same target, so the refusal must not stop the facade from drawing the next
    // picture.
    const QImage picture = patternPicture(6, 4, 21);
    OpenglImageManager::instance()->drawBgrImage(picture);
    wrong = difference(*target, picture);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("BGR picture: ") + wrong));
}

// A context that shares nothing with the class's one, drawn in and
// destroyed, then the class's context again: each draws with GL objects of
// its own, and nothing of the facade's is left to the process's end.
void TestBgrDrawer::facadeDrawsInEachCallersContext()
{
    const QSize size(6, 4);
    {
        GlTestContext other;
        QVERIFY(other.isValid());
        QVERIFY(other.makeCurrent());
        // Declared after the context, so it is destroyed first, while its context still exists.
        auto target = clearedTarget(size);
        const QImage picture = patternPicture(6, 4, 33);
        OpenglImageManager::instance()->drawBgrImage(picture);
        const QString wrong = difference(*target, picture);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("another context: ") + wrong));
    }
    // The other context took over as the current one, and it is gone by now.
    QVERIFY(m_context->makeCurrent());
    auto target = clearedTarget(size);
    const QImage picture = patternPicture(6, 4, 45);
    OpenglImageManager::instance()->drawBgrImage(picture);
    const QString wrong = difference(*target, picture);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after it went: ") + wrong));

    m_context->doneCurrent();
    QTest::ignoreMessage(QtWarningMsg, "drawBgrImage: no OpenGL context is current; nothing is drawn");
    OpenglImageManager::instance()->drawBgrImage(picture);
    // The target is still alive and is destroyed when the method returns, which needs its context
    // current again.
    QVERIFY(m_context->makeCurrent());
}

OCUVI_TEST_CLASS(TestBgrDrawer)
#include "tst_bgrdrawer.moc"
