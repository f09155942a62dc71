#include "GlTestContext.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "gl/OpenglWorkerBase.h"
#include "gl/ShaderWorker.h"
#include "gl/TextureBuffer.h"

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const int kSceneId = 3;

// Every row of a frame has its own blue, so rows that slip or go missing in a
// read-back show.
QColor stripe(const QColor &frame, int row)
{
    return QColor(frame.red(), frame.green(), (row * 40 + 10) % 256);
}

// The bytes a read-back of such a frame must give: tight rows, first row first.
QByteArray expectedFrame(const QColor &frame, const QSize &size, bool alpha)
{
    QByteArray bytes;
    for (int row = 0; row < size.height(); ++row) {
        const QColor colour = stripe(frame, row);
        for (int column = 0; column < size.width(); ++column) {
            bytes.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
            if (alpha)
                bytes.append(char(255));
        }
    }
    return bytes;
}

// An opaque picture striped as the frames below, in a given format.
QImage stripedPicture(const QColor &frame, const QSize &size, QImage::Format format)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column)
            picture.setPixelColor(column, row, stripe(frame, row));
    }
    return picture.convertToFormat(format);
}

// A worker with the image_filter program whose render paints the striped
// frame of its current colour into mainFbo.
class StripeWorker : public OpenglWorkerBase
{
public:
    using OpenglWorkerBase::OpenglWorkerBase;

    QColor colour = Qt::red;
    int initWorkerCalls = 0;
    int resizeCalls = 0;
    int renderCalls = 0;

    QOpenGLFramebufferObject *mainFbo() const { return m_mainFbo.get(); }
    bool firstTransfer() const { return m_firstTransfer; }

    // Prepares and renders a frame without reading it back.
    bool drawFrame(const QSize &size)
    {
        const QByteArray input(size.width() * size.height() * 4, '\0');
        const auto *data = reinterpret_cast<const uchar *>(input.constData());
        if (!doPreWork(data, size.width(), size.height()))
            return false;
        render(data, size.width(), size.height());
        doneCurrent();
        return true;
    }

    // Prepares a frame of the picture's size and draws the picture into it.
    bool drawPicture(const QImage &picture)
    {
        const uchar pixel[4] = {};
        if (!doPreWork(pixel, picture.width(), picture.height()))
            return false;
        drawImage(picture);
        doneCurrent();
        return true;
    }

    QByteArray processed(const QSize &size)
    {
        const QByteArray input(size.width() * size.height() * 4, '\0');
        QByteArray output(size.width() * size.height() * 4, '\0');
        processFrame(reinterpret_cast<const uchar *>(input.constData()), reinterpret_cast<uchar *>(output.data()),
                     size.width(), size.height());
        return output;
    }

protected:
    bool initDefaultShader() override
    {
        return initDefaultShaderFrom(QStringLiteral(":/filters/image_filter_vertex.glsl"),
                                     QStringLiteral(":/filters/image_filter_fragment.glsl"));
    }

    bool initWorker(int width, int height) override
    {
        ++initWorkerCalls;
        return OpenglWorkerBase::initWorker(width, height);
    }

    void resize(int width, int height) override
    {
        ++resizeCalls;
        OpenglWorkerBase::resize(width, height);
    }

    void render(const uchar *, int width, int height) override
    {
        ++renderCalls;
        m_mainFbo->bind();
        glEnable(GL_SCISSOR_TEST);
        for (int row = 0; row < height; ++row) {
            const QColor colour = stripe(this->colour, row);
            glScissor(0, row, width, 1);
            glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        QOpenGLFramebufferObject::bindDefault();
    }
};

// A texture read on the scene's thread, as tight RGBA rows.
QByteArray readOnThread(GlTestContext &scene, GLuint texture, const QSize &size)
{
    QImage pixels;
    const bool ran = scene.run([&] {
        if (!scene.makeCurrent())
            return;
        pixels = GlTestContext::readTexture(texture, size);
        scene.doneCurrent();
    });
    if (!ran || pixels.isNull())
        return {};
    return QByteArray(reinterpret_cast<const char *>(pixels.constBits()), int(pixels.sizeInBytes()));
}

} // namespace

class TestOpenglWorkerBase : public QObject
{
    Q_OBJECT

private slots:
    void bareInstanceProbesButCannotRender();
    void failedContextIsRetried();
    void emptyFrameLeavesOutput_data();
    void emptyFrameLeavesOutput();
    void readBackDeliversFrameJustDrawn();
    void rgbReadBackKeepsRows_data();
    void rgbReadBackKeepsRows();
    void drawnPictureReadsBack_data();
    void drawnPictureReadsBack();
    void setUpIsRedone_data();
    void setUpIsRedone();
    void shareReadyNeedsOfferedContext();
    void publishedTextureReachesConsumerThread();
    void contextBelongsToEngineThread();
};

// The base alone has a context and compiles the filter program, but its own
// default shader has no program, so it gets through no frame; a failed frame
// does not spoil the support test that follows.
void TestOpenglWorkerBase::bareInstanceProbesButCannotRender()
{
    MessageCapture messages;
    OpenglWorkerBase bare;
    const uchar pixel[4] = {};
    QVERIFY(!bare.doPreWork(pixel, 1, 1));
    QVERIFY(!bare.isInitialised());
    QVERIFY(bare.checkIsOpenGLSupport());
    QVERIFY(bare.doPreWork(4, 4, QString(), QString()));   // the default 3D program
    QCOMPARE(messages.startingWith(QStringLiteral("gl version:")).size(), 1);
    QCOMPARE(messages.startingWith(QStringLiteral("glsl version:")).size(), 1);
}

void TestOpenglWorkerBase::failedContextIsRetried()
{
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestOpenglWorkerBase", "failedContextIsRetried",
                                                      {QStringLiteral("QT_XCB_GL_INTEGRATION=none")});
        QVERIFY_CHILD(output);
        return;
    }
    MessageCapture messages;
    OpenglWorkerBase bare;
    QVERIFY(bare.isValid());
    QVERIFY(!bare.checkIsOpenGLSupport());
    QCOMPARE(messages.lines(QtDebugMsg).count(QStringLiteral("[OpenglWorkerBase::checkIsOpenGLSupport]initContext failed!")), 1);

    StripeWorker worker;
    const uchar pixel[4] = {};
    QVERIFY(!worker.doPreWork(pixel, 1, 1));
    QVERIFY(!worker.doPreWork(pixel, 1, 1));
    QCOMPARE(messages.lines(QtDebugMsg).count(QStringLiteral("[OpenglWorkerBase::doPreWork]initContext failed!")), 2);
    QVERIFY(!worker.context());
    QCOMPARE(worker.initWorkerCalls, 0);
}

void TestOpenglWorkerBase::emptyFrameLeavesOutput_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("hasInput");
    QTest::newRow("zero width") << 0 << 4 << true;
    QTest::newRow("zero height") << 4 << 0 << true;
    QTest::newRow("negative width") << -4 << 4 << true;
    QTest::newRow("null input") << 4 << 4 << false;
}

void TestOpenglWorkerBase::emptyFrameLeavesOutput()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, hasInput);
    StripeWorker worker;
    const QByteArray input(64, '\0');
    const QByteArray untouched(64, '\xab');
    QByteArray output = untouched;
    worker.processFrame(hasInput ? reinterpret_cast<const uchar *>(input.constData()) : nullptr,
                        reinterpret_cast<uchar *>(output.data()), width, height);
    QCOMPARE(output, untouched);
    QCOMPARE(worker.renderCalls, 0);
    QVERIFY(!worker.isInitialised());
}

// Consecutive frames alternate the read-back buffers; a size change starts
// over with a direct read. Every read must give the frame just drawn.
void TestOpenglWorkerBase::readBackDeliversFrameJustDrawn()
{
    struct Frame
    {
        QSize size;
        QColor colour;
    };
    const Frame frames[] = {{{8, 4}, Qt::red},   {{8, 4}, Qt::green},  {{8, 4}, Qt::blue},
                            {{5, 3}, Qt::yellow}, {{5, 3}, Qt::magenta}, {{5, 3}, Qt::white}};
    StripeWorker worker;
    for (const Frame &frame : frames) {
        worker.colour = frame.colour;
        QCOMPARE(worker.processed(frame.size), expectedFrame(frame.colour, frame.size, true));
        QVERIFY(!worker.firstTransfer());
    }
    QCOMPARE(worker.resizeCalls, 2);

    const QSize size(5, 3);
    worker.colour = Qt::cyan;
    QVERIFY(worker.drawFrame(size));
    QByteArray direct(size.width() * size.height() * 4, '\0');
    worker.readLastFboByAlpha(reinterpret_cast<uchar *>(direct.data()), size.width(), size.height(), true,
                              OpenglWorkerBase::ReadBack::Direct);
    QCOMPARE(direct, expectedFrame(Qt::cyan, size, true));
}

void TestOpenglWorkerBase::rgbReadBackKeepsRows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("direct");
    QTest::newRow("7x5") << QSize(7, 5) << false;
    QTest::newRow("7x5 direct") << QSize(7, 5) << true;
    QTest::newRow("6x5") << QSize(6, 5) << false;
    QTest::newRow("1x3") << QSize(1, 3) << false;
    QTest::newRow("4x5 aligned") << QSize(4, 5) << false;
}

// RGB rows of w * 3 bytes are padded to 4 in GL; the output has tight rows
// and nothing is written past its end.
void TestOpenglWorkerBase::rgbReadBackKeepsRows()
{
    QFETCH(QSize, size);
    QFETCH(bool, direct);
    const int bytes = size.width() * size.height() * 3;
    const QByteArray guard(16, '\x5a');
    StripeWorker worker;
    const auto mode = direct ? OpenglWorkerBase::ReadBack::Direct : OpenglWorkerBase::ReadBack::Alternating;
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        worker.colour = colour;
        QVERIFY(worker.drawFrame(size));
        QByteArray output = QByteArray(bytes, '\0') + guard;
        worker.readLastFboByAlpha(reinterpret_cast<uchar *>(output.data()), size.width(), size.height(), false, mode);
        QCOMPARE(output.left(bytes), expectedFrame(colour, size, false));
        QCOMPARE(output.mid(bytes), guard);
    }
}

void TestOpenglWorkerBase::drawnPictureReadsBack_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("RGBA8888") << QImage::Format_RGBA8888;
}

// The kept texture is made for the first picture, rewritten in place for the
// next one of the same size and made anew for another size; every picture
// comes back as it is, whatever its byte order.
void TestOpenglWorkerBase::drawnPictureReadsBack()
{
    QFETCH(QImage::Format, format);
    struct Picture
    {
        QSize size;
        QColor colour;
    };
    const Picture pictures[] = {{{6, 4}, Qt::red}, {{6, 4}, Qt::green}, {{3, 5}, Qt::blue}};
    StripeWorker worker;
    for (const Picture &picture : pictures) {
        QVERIFY(worker.drawPicture(stripedPicture(picture.colour, picture.size, format)));
        QByteArray output(picture.size.width() * picture.size.height() * 4, '\0');
        worker.readLastFboByAlpha(reinterpret_cast<uchar *>(output.data()), picture.size.width(),
                                  picture.size.height(), true);
        QCOMPARE(output, expectedFrame(picture.colour, picture.size, true));
    }
}

void TestOpenglWorkerBase::setUpIsRedone_data()
{
    QTest::addColumn<bool>("release");
    QTest::addColumn<int>("initWorkerCalls");
    QTest::newRow("resetOutputSize") << false << 1;
    QTest::newRow("releaseBuffers") << true << 2;
}

// Both reset the worker's size-dependent objects at an unchanged size: the
// next frame makes a new mainFbo and read-back pair and reads it correctly.
void TestOpenglWorkerBase::setUpIsRedone()
{
    QFETCH(bool, release);
    QFETCH(int, initWorkerCalls);
    const QSize size(6, 4);
    StripeWorker worker;
    QCOMPARE(worker.processed(size), expectedFrame(Qt::red, size, true));
    if (release) {
        worker.releaseBuffers();
        QVERIFY(!worker.isInitialised());
        QVERIFY(!worker.mainFbo());
    } else {
        worker.resetOutputSize();
        QVERIFY(worker.firstTransfer());
    }
    worker.colour = Qt::blue;
    QCOMPARE(worker.processed(size), expectedFrame(Qt::blue, size, true));
    QCOMPARE(worker.initWorkerCalls, initWorkerCalls);
    QCOMPARE(worker.resizeCalls, 2);
    QVERIFY(worker.isInitialised());
}

// The scene side of the handshake is a context on a thread of its own that
// the channel worker shares with, and that reads the shared textures.
void TestOpenglWorkerBase::shareReadyNeedsOfferedContext()
{
    GlTestContext scene(GlTestContext::Home::OwnThread);
    TextureBuffer buffer;
    StripeWorker worker(kSceneId, 5);
    worker.setShareContext(scene.context());
    QVERIFY(!worker.setChannelShareReady(&buffer));   // nothing prepared yet
    QVERIFY(worker.drawFrame(QSize(8, 4)));
    QVERIFY(QOpenGLContext::areSharing(worker.context(), scene.context()));
    QVERIFY(!worker.setChannelShareReady(&buffer));   // no context offered
    QVERIFY(!buffer.isShareReady(kSceneId));

    buffer.setContext(kSceneId, scene.context());
    QVERIFY(worker.setChannelShareReady(&buffer));
    QVERIFY(buffer.isShareReady(kSceneId));
    int width = 0;
    int height = 0;
    buffer.secondTextureSize(width, height);
    QCOMPARE(QSize(width, height), QSize(8, 4));
    QVERIFY(buffer.secondTextureName() != 0);

    worker.setTextureBuffer(&buffer);
    worker.releaseShareBuffers();
    QCOMPARE(buffer.secondTextureName(), 0u);
}

void TestOpenglWorkerBase::publishedTextureReachesConsumerThread()
{
    const QSize size(8, 4);
    GlTestContext scene(GlTestContext::Home::OwnThread);
    TextureBuffer buffer;
    StripeWorker worker(kSceneId, 5);
    worker.setTextureBuffer(&buffer);
    worker.setShareContext(scene.context());
    QVERIFY(!worker.publishTexture(&buffer));   // nothing prepared yet
    QVERIFY(worker.drawFrame(size));
    QVERIFY(!worker.publishTexture(&buffer));   // no context offered
    QCOMPARE(buffer.secondTextureName(), 0u);

    buffer.setContext(kSceneId, scene.context());
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        worker.colour = colour;
        QVERIFY(worker.drawFrame(size));
        QVERIFY(worker.publishTexture(&buffer));
        QCOMPARE(readOnThread(scene, buffer.secondTextureName(), size), expectedFrame(colour, size, true));
    }
    worker.releaseShareBuffers();
}

// A worker made, driven and destroyed on an engine thread: the object moves
// to the GUI thread, its context stays with the engine thread.
void TestOpenglWorkerBase::contextBelongsToEngineThread()
{
    const QSize size(5, 2);
    QByteArray output;
    QThread *contextThread = nullptr;
    QThread *objectThread = nullptr;
    std::unique_ptr<QThread> engine(QThread::create([&] {
        StripeWorker worker;
        worker.colour = Qt::magenta;
        output = worker.processed(size);
        contextThread = worker.context() ? worker.context()->thread() : nullptr;
        objectThread = worker.thread();
    }));
    engine->start();
    QTRY_VERIFY_WITH_TIMEOUT(engine->isFinished(), TestSuite::guardMs(30000));
    QCOMPARE(contextThread, engine.get());
    QCOMPARE(objectThread, thread());
    QCOMPARE(output, expectedFrame(Qt::magenta, size, true));
}

OCUVI_TEST_CLASS(TestOpenglWorkerBase)
#include "tst_openglworkerbase.moc"
