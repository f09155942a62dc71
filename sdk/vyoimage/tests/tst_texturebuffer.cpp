/*
 * Checks TextureBuffer against a real OpenGL context: its published picture, per-scene handshake
 * flags, two shared textures and the lock that guards their allocation. One GlTestContext serves
 * the whole class; init() makes it current before a case or data row, and cleanup() looks for a
 * pending GL error and lets the context go. The helpers read results back from GL itself, so sizes
 * and bindings are compared with the driver's state and not only with what the buffer reports.
 * Copies read whatever framebuffer is bound, which is why a painted source is made or bound just
 * before one. The last case leaves the common context aside and passes a texture from a producer
 * thread to a consumer context.
 */
#include "GlTestContext.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "gl/GlShareLock.h"
#include "gl/TextureBuffer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_1_0>
#include <QReadWriteLock>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// All calls below need a current context.
QOpenGLFunctions *glFunctions()
{
    return QOpenGLContext::currentContext()->functions();
}

GLint integerState(GLenum name)
{
    // A query that GL refuses writes nothing, so the -1 stays and matches neither 0 nor a real
    // name.
    GLint value = -1;
    glFunctions()->glGetIntegerv(name, &value);
    return value;
}

// Level 0 size of a texture, as GL stores it.
QSize textureSize(GLuint texture)
{
    // QOpenGLFunctions covers the ES 2 subset, which has no glGetTexLevelParameteriv; the desktop
    // 1.0 functions do. Without them the result is an invalid QSize, -1 x -1, so a comparison with
    // a real size fails.
    auto *legacy = QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_1_0>();
    if (!legacy || !legacy->initializeOpenGLFunctions())
        return {};
    GLint width = 0;
    GLint height = 0;
    glFunctions()->glBindTexture(GL_TEXTURE_2D, texture);
    legacy->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    legacy->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // Leaves 0 bound on the active unit, whatever was bound before. A case that checks the binding
    // has to do so before asking for a size.
    glFunctions()->glBindTexture(GL_TEXTURE_2D, 0);
    return QSize(width, height);
}

// The size the buffer gives for its second texture; -1 x -1 if it gives none.
QSize secondSize(const TextureBuffer &buffer)
{
    int width = -1;
    int height = -1;
    buffer.secondTextureSize(width, height);
    return QSize(width, height);
}

// A framebuffer cleared to one colour with a smaller block of another in its
// first corner, so a copy of the wrong region or orientation shows.
std::unique_ptr<QOpenGLFramebufferObject> paintedFramebuffer(const QSize &size, const QColor &fill,
                                                            const QColor &corner)
{
    auto framebuffer = std::make_unique<QOpenGLFramebufferObject>(size);
    framebuffer->bind();
    glFunctions()->glClearColor(fill.redF(), fill.greenF(), fill.blueF(), fill.alphaF());
    glFunctions()->glClear(GL_COLOR_BUFFER_BIT);
    glFunctions()->glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so the second clear paints only the block at GL's origin:
    // 10x6 pixels of a 40x24 framebuffer.
    glFunctions()->glScissor(0, 0, size.width() / 4, size.height() / 4);
    glFunctions()->glClearColor(corner.redF(), corner.greenF(), corner.blueF(), corner.alphaF());
    glFunctions()->glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the scissor would also confine later clears of the whole framebuffer.
    glFunctions()->glDisable(GL_SCISSOR_TEST);
    // Still bound when returned. The copy methods are given no source, so callers depend on this;
    // they must also keep the pointer alive until the copy is done.
    return framebuffer;
}

} // namespace

// Cases share one context but make their own TextureBuffer, so no texture name or flag passes from
// one to the next.
class TestTextureBuffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newBufferPublishesPictures();
    void pictureIsShared();
    void handshakeAndFlags();
    void glShareLockIsOneNonRecursiveLock();
    void createSharedTexturesSizes();
    void copyReplacesTextureOfAnotherSize_data();
    void copyReplacesTextureOfAnotherSize();
    void bindingsUseUnitZero();
    void releaseAndReset();
    void releaseOnEmptyBufferKeepsZeros();
    void badInputRefused_data();
    void badInputRefused();
    void textureCrossesThreads();

private:
    QOpenGLContext *glContext() const { return m_gl->context(); }

    std::unique_ptr<GlTestContext> m_gl;
};

void TestTextureBuffer::initTestCase()
{
    // If this fails QtTest runs none of the cases, so they use m_gl without checking it.
    m_gl = std::make_unique<GlTestContext>();
    QVERIFY(m_gl->isValid());
}

void TestTextureBuffer::init()
{
    QVERIFY(m_gl->makeCurrent());
}

void TestTextureBuffer::cleanup()
{
    // glGetError needs a current context. textureCrossesThreads ends with none current, so it is
    // skipped here and makes the same check itself.
    if (QOpenGLContext::currentContext() == glContext())
        QCOMPARE(glFunctions()->glGetError(), GLenum(GL_NO_ERROR));
    m_gl->doneCurrent();
}

void TestTextureBuffer::cleanupTestCase()
{
    // Ends the context while the application object still exists, instead of leaving it to the
    // destructor of the test object.
    m_gl.reset();
}

void TestTextureBuffer::newBufferPublishesPictures()
{
    MessageCapture messages;
    {
        // The inner scope destroys the buffer before the captured lines are compared. The
        // destructor's line must then be the only one at info level.
        TextureBuffer buffer;
        QVERIFY(buffer.publishesPicture());
        QVERIFY(!buffer.isPremultiplied());
        QCOMPARE(buffer.secondTextureName(), 0u);
        QCOMPARE(buffer.bindFirstTexture(glContext()), 0u);
        QCOMPARE(secondSize(buffer), QSize(0, 0));
        QVERIFY(!buffer.framebuffer());

        QImage picture(4, 4, QImage::Format_RGBA8888);
        // With nothing published the call returns false and also clears its argument: the 4x4
        // image passed in comes back null.
        QVERIFY(!buffer.getPicture(picture));
        QVERIFY(picture.isNull());
        // Publishing a null image counts as publishing nothing.
        buffer.setPicture(QImage());
        QVERIFY(!buffer.getPicture(picture));
    }
    QCOMPARE(messages.lines(QtInfoMsg), QStringList{QStringLiteral("~TextureBuffer()")});
}

void TestTextureBuffer::pictureIsShared()
{
    TextureBuffer buffer;
    QImage published(64, 48, QImage::Format_RGBA8888);
    published.fill(Qt::green);
    buffer.setPicture(published);
    QImage fetched;
    QVERIFY(buffer.getPicture(fetched));
    // Equal cache keys and pixel addresses prove that the image is shared implicitly and its
    // pixels are not copied. constBits() is used because bits() would detach and change the
    // address.
    QCOMPARE(fetched.cacheKey(), published.cacheKey());
    QCOMPARE(fetched.constBits(), published.constBits());

    QImage newer(8, 8, QImage::Format_RGBA8888);
    newer.fill(Qt::red);
    buffer.setPicture(newer);
    QVERIFY(buffer.getPicture(fetched));
    QCOMPARE(fetched.constBits(), newer.constBits());
}

void TestTextureBuffer::handshakeAndFlags()
{
    TextureBuffer buffer;
    // Contexts and flags are kept per scene and start out null and false. Below, setting them for
    // scene 3 must leave scene 4 untouched.
    QVERIFY(!buffer.context(3));
    QVERIFY(!buffer.isShareReady(3));
    QVERIFY(!buffer.isContextOffered(3));

    buffer.setContext(3, glContext());
    buffer.setContextOffered(3, true);
    buffer.setShareReady(3, true);
    QCOMPARE(buffer.context(3), glContext());
    QVERIFY(buffer.isContextOffered(3));
    QVERIFY(buffer.isShareReady(3));
    QVERIFY(!buffer.context(4));
    QVERIFY(!buffer.isShareReady(4));
    QVERIFY(!buffer.isContextOffered(4));
    buffer.setShareReady(3, false);
    QVERIFY(!buffer.isShareReady(3));

    buffer.setPublishesPicture(false);
    buffer.setPremultiplied(true);
    QVERIFY(!buffer.publishesPicture());
    QVERIFY(buffer.isPremultiplied());

    // A stack object, declared after the buffer and so destroyed before it: the buffer may only
    // borrow the pointer, and its destructor must not delete or use it.
    QOpenGLFramebufferObject framebuffer(4, 4);
    buffer.setFramebuffer(&framebuffer);
    QCOMPARE(buffer.framebuffer(), &framebuffer);
    buffer.bindFramebuffer();
    QCOMPARE(GLuint(integerState(GL_FRAMEBUFFER_BINDING)), framebuffer.handle());
    buffer.bindDefaultFramebuffer();
    // Compared with the context's own value because the default framebuffer is not 0 on every
    // platform.
    QCOMPARE(GLuint(integerState(GL_FRAMEBUFFER_BINDING)), glContext()->defaultFramebufferObject());
}

void TestTextureBuffer::glShareLockIsOneNonRecursiveLock()
{
    QReadWriteLock *fromWorker = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&fromWorker] { fromWorker = &glShareLock(); }));
    worker->start();
    // The pointer may be read only once the thread has ended. Equal addresses show that the lock
    // is one object for the process and not one per thread.
    QVERIFY(worker->wait(TestSuite::guardMs(30000)));
    QCOMPARE(fromWorker, &glShareLock());

    QVERIFY(glShareLock().tryLockForWrite());
    // A recursive lock would let the same thread in again. As this one does not, code that holds
    // it must not call anything that locks it too.
    QVERIFY(!glShareLock().tryLockForWrite());
    glShareLock().unlock();
}

void TestTextureBuffer::createSharedTexturesSizes()
{
    TextureBuffer buffer;
    buffer.createSharedTextures(glContext(), 64, 32);
    // The first texture's name is the result of binding it, so unbindTexture() has to follow.
    const GLuint first = buffer.bindFirstTexture(glContext());
    buffer.unbindTexture(glContext());
    const GLuint second = buffer.secondTextureName();
    QVERIFY(first != 0 && second != 0 && first != second);
    QCOMPARE(textureSize(first), QSize(64, 32));
    QCOMPARE(textureSize(second), QSize(64, 32));
    QCOMPARE(secondSize(buffer), QSize(64, 32));

    // Created again: both textures are replaced, the old ones deleted.
    buffer.createSharedTextures(glContext(), 16, 8);
    // Sizes are compared, not names, since GL may hand out a deleted name again.
    QCOMPARE(textureSize(buffer.secondTextureName()), QSize(16, 8));
    const GLuint newFirst = buffer.bindFirstTexture(glContext());
    buffer.unbindTexture(glContext());
    QCOMPARE(textureSize(newFirst), QSize(16, 8));
    buffer.releaseSharedTextures(glContext());
}

void TestTextureBuffer::copyReplacesTextureOfAnotherSize_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("first texture") << false;
    QTest::newRow("second texture") << true;
}

void TestTextureBuffer::copyReplacesTextureOfAnotherSize()
{
    QFETCH(bool, second);
    TextureBuffer buffer;
    QOpenGLContext *context = glContext();
    // These two lambdas hide which texture the data row is about, so the same steps run for both.
    const std::function<void(int, int)> copy = [&](int width, int height) {
        if (second)
            buffer.copyToSecondTexture(context, width, height);
        else
            buffer.copyToFirstTexture(context, width, height);
    };
    const std::function<GLuint()> name = [&] {
        if (second)
            return buffer.secondTextureName();
        const GLuint texture = buffer.bindFirstTexture(context);
        buffer.unbindTexture(context);
        return texture;
    };
    buffer.createSharedTextures(context, 64, 32);

    // Differs from the 64x32 allocated above, so the copy has to give the texture new storage;
    // unequal sides would expose swapped width and height.
    const QSize size(40, 24);
    const auto source = paintedFramebuffer(size, QColor(51, 102, 153), QColor(255, 204, 0));
    copy(size.width(), size.height());
    // Checked first, because textureSize() unbinds the texture itself and would hide a binding
    // left by the copy.
    QCOMPARE(integerState(GL_TEXTURE_BINDING_2D), 0);
    QCOMPARE(textureSize(name()), size);
    if (second)
        QCOMPARE(secondSize(buffer), size);
    // Taken from the source while it is still bound. Pixel (0, 0) lies in the 10x6 corner block
    // and (39, 23) in the fill, so a shifted or flipped copy cannot equal this image.
    const QImage expected = GlTestContext::readPixels(size);
    QCOMPARE(expected.pixel(0, 0), QColor(255, 204, 0).rgba());
    QCOMPARE(expected.pixel(39, 23), QColor(51, 102, 153).rgba());
    QCOMPARE(GlTestContext::readTexture(name(), size), expected);

    // Same size again: the picture is replaced in place.
    glFunctions()->glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    // Bound again because reading the texture back may have changed the framebuffer binding.
    source->bind();
    glFunctions()->glClear(GL_COLOR_BUFFER_BIT);
    copy(size.width(), size.height());
    // This pixel was 255, 204, 0 after the first copy; blue proves that the second one reached the
    // texture.
    QCOMPARE(GlTestContext::readTexture(name(), size).pixel(0, 0), qRgba(0, 0, 255, 255));
    buffer.releaseSharedTextures(context);
}

void TestTextureBuffer::bindingsUseUnitZero()
{
    TextureBuffer buffer;
    QOpenGLContext *context = glContext();
    buffer.createSharedTextures(context, 8, 8);

    // Unit 1 is made active on purpose, so the bind has to select unit 0 itself.
    glFunctions()->glActiveTexture(GL_TEXTURE1);
    buffer.bindSecondTexture(context);
    QCOMPARE(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    // GL reports the binding of the active unit only, which is why the unit is checked before it.
    QCOMPARE(GLuint(integerState(GL_TEXTURE_BINDING_2D)), buffer.secondTextureName());
    buffer.releaseSecondTexture(context);
    QCOMPARE(integerState(GL_TEXTURE_BINDING_2D), 0);

    const GLuint first = buffer.bindFirstTexture(context);
    QVERIFY(first != 0);
    QCOMPARE(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    QCOMPARE(GLuint(integerState(GL_TEXTURE_BINDING_2D)), first);
    // Unit 1 again: an unbind that did not switch units would clear the wrong one and leave the
    // first texture on unit 0.
    glFunctions()->glActiveTexture(GL_TEXTURE1);
    buffer.unbindTexture(context);
    QCOMPARE(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    QCOMPARE(integerState(GL_TEXTURE_BINDING_2D), 0);
    buffer.releaseSharedTextures(context);
}

void TestTextureBuffer::releaseAndReset()
{
    TextureBuffer buffer;
    QOpenGLContext *context = glContext();
    buffer.setContext(2, context);
    buffer.setContextOffered(2, true);
    buffer.setShareReady(2, true);
    buffer.createSharedTextures(context, 8, 8);
    // Both names are kept from before the reset, to ask GL about them after the buffer has
    // forgotten them.
    const GLuint first = buffer.bindFirstTexture(context);
    const GLuint second = buffer.secondTextureName();
    buffer.unbindTexture(context);
    // A copy said to be opaque marks the texture so until it goes.
    const auto source = paintedFramebuffer(QSize(8, 8), QColor(51, 102, 153), QColor(255, 204, 0));
    buffer.copyToSecondTexture(context, 8, 8, true);
    QVERIFY(buffer.isSecondTextureOpaque());

    // Drops the second texture, its size and opaque mark, and the scene's context and flags, but
    // keeps the first texture.
    buffer.resetPeers(context);
    QVERIFY(!buffer.isSecondTextureOpaque());
    QVERIFY(!buffer.context(2));
    QVERIFY(!buffer.isContextOffered(2));
    QVERIFY(!buffer.isShareReady(2));
    QCOMPARE(buffer.secondTextureName(), 0u);
    // The buffer reporting 0 would not show that the texture was deleted; GL has to disown the old
    // name as well.
    QVERIFY(!glFunctions()->glIsTexture(second));
    QCOMPARE(secondSize(buffer), QSize(0, 0));
    QCOMPARE(buffer.bindFirstTexture(context), first);   // the first texture stays
    buffer.unbindTexture(context);

    buffer.createSharedTextures(context, 8, 8);
    buffer.copyToSecondTexture(context, 8, 8, true);
    // Without the last argument a copy counts as not opaque and takes back the mark set by the one
    // before.
    buffer.copyToSecondTexture(context, 8, 8);
    QVERIFY(!buffer.isSecondTextureOpaque());
    buffer.copyToSecondTexture(context, 8, 8, true);
    // Allocating again clears the mark too, since the new texture holds no opaque copy yet.
    buffer.createSharedTextures(context, 8, 8);
    QVERIFY(!buffer.isSecondTextureOpaque());
    const GLuint recreated = buffer.secondTextureName();
    buffer.deleteTextures(context);
    QCOMPARE(buffer.secondTextureName(), 0u);
    QCOMPARE(buffer.bindFirstTexture(context), 0u);
    QVERIFY(!glFunctions()->glIsTexture(recreated));

    buffer.createSharedTextures(context, 8, 8);
    buffer.releaseSharedTextures(context);
    QCOMPARE(buffer.secondTextureName(), 0u);
    QCOMPARE(buffer.bindFirstTexture(context), 0u);
    QCOMPARE(secondSize(buffer), QSize(0, 0));
}

void TestTextureBuffer::releaseOnEmptyBufferKeepsZeros()
{
    TextureBuffer buffer;
    // Nothing was allocated, so both calls must leave names and sizes at 0; a GL error they raised
    // would fail in cleanup().
    buffer.releaseSharedTextures(glContext());
    buffer.deleteTextures(glContext());
    QCOMPARE(buffer.secondTextureName(), 0u);
    QCOMPARE(buffer.bindFirstTexture(glContext()), 0u);
    QCOMPARE(secondSize(buffer), QSize(0, 0));
}

void TestTextureBuffer::badInputRefused_data()
{
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("log");
    const QString prefix = QStringLiteral("[TextureBuffer::createSharedTextures]");
    // The size is valid here, so only the missing context can cause the refusal.
    QTest::newRow("no context") << false << QSize(8, 8) << prefix + "no context";
    QTest::newRow("zero width") << true << QSize(0, 8) << prefix + "invalid size 0x8";
    QTest::newRow("negative height") << true << QSize(8, -1) << prefix + "invalid size 8x-1";
}

// Refusals leave the buffer as it was: textures, names and sizes.
void TestTextureBuffer::badInputRefused()
{
    QFETCH(bool, withContext);
    QFETCH(QSize, size);
    QFETCH(QString, log);
    MessageCapture messages;
    TextureBuffer buffer;
    // Valid textures come first, so that there is something a refused call could damage.
    buffer.createSharedTextures(glContext(), 8, 8);
    const GLuint second = buffer.secondTextureName();
    QOpenGLContext *context = withContext ? glContext() : nullptr;

    buffer.createSharedTextures(context, size.width(), size.height());
    buffer.copyToSecondTexture(context, size.width(), size.height());
    // Both refused calls warn once. The expected text names createSharedTextures, so it matches
    // one of the two warnings.
    QCOMPARE(messages.count(log), 1);
    QCOMPARE(messages.lines(QtWarningMsg).size(), 2);
    QCOMPARE(buffer.secondTextureName(), second);
    QCOMPARE(textureSize(second), QSize(8, 8));
    // Uses the real context, as the local one is null in the first row.
    buffer.releaseSharedTextures(glContext());
}

// A producer thread with its own context, sharing with the consumer's offered
// one, copies its frame into the second texture; the consumer reads it.
void TestTextureBuffer::textureCrossesThreads()
{
    const int scene = 4;
    const QColor colour(200, 40, 90);
    TextureBuffer buffer;
    // The consumer's context replaces the common one for the rest of this case.
    m_gl->doneCurrent();
    GlTestContext consumer;
    QVERIFY(consumer.isValid());
    buffer.setContext(scene, consumer.context());
    buffer.setContextOffered(scene, true);

    QOffscreenSurface producerSurface;   // surfaces are made on the GUI thread
    producerSurface.create();
    std::atomic<bool> texturesCreated{false};
    std::atomic<bool> produced{false};
    std::unique_ptr<QThread> producer(QThread::create([&] {
        // A step that fails ends the thread with produced still false, which the main thread
        // reports.
        if (!buffer.context(scene) || !buffer.isContextOffered(scene))
            return;
        QOpenGLContext context;
        // Sharing must be set before create(). The textures belong to the share group, so they
        // outlive this context as long as the consumer's exists.
        context.setShareContext(buffer.context(scene));
        if (!context.create() || !context.makeCurrent(&producerSurface))
            return;
        buffer.createSharedTextures(&context, 16, 16);
        texturesCreated = true;
        buffer.setShareReady(scene, true);
        {
            // The scope destroys the framebuffer object while its context is still current.
            const auto frame = paintedFramebuffer(QSize(16, 16), colour, colour);
            buffer.copyToSecondTexture(&context, 16, 16);
            // Waits until the GPU has finished the copy; otherwise the consumer's context could
            // read the texture too early.
            context.functions()->glFinish();
        }
        context.doneCurrent();
        produced = true;
    }));

    // A GPU merge holds the GL lock for reading: allocation waits for it.
    glShareLock().lockForRead();
    // Started only after the read lock is held, or the textures could be allocated before it.
    producer->start();
    QThread::msleep(100);
    // Read before the unlock, after which the allocation may finish at any moment. The checks wait
    // until later because a failing one returns at once, with the lock still held.
    const bool createdDuringMerge = texturesCreated;
    glShareLock().unlock();
    QVERIFY(producer->wait(TestSuite::guardMs(30000)));
    QVERIFY(!createdDuringMerge);
    QVERIFY(produced);
    QVERIFY(buffer.isShareReady(scene));

    QVERIFY(consumer.makeCurrent());
    buffer.bindSecondTexture(consumer.context());
    const QImage pixels = GlTestContext::readTexture(buffer.secondTextureName(), QSize(16, 16));
    buffer.releaseSecondTexture(consumer.context());
    QCOMPARE(pixels.pixel(0, 0), colour.rgba());
    QCOMPARE(pixels.pixel(15, 15), colour.rgba());
    buffer.releaseSharedTextures(consumer.context());
    QCOMPARE(glFunctions()->glGetError(), GLenum(GL_NO_ERROR));
    consumer.doneCurrent();
    producerSurface.destroy();
}

OCUVI_TEST_CLASS(TestTextureBuffer)
#include "tst_texturebuffer.moc"
