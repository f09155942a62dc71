/*
 * Keeps a picture and two GL textures that threads exchange, each group of fields under its own
 * mutex: picture, textures with contexts and framebuffer, handshake flags, and mode flags. Pixels
 * reach a texture by a copy from the framebuffer bound in the caller's context, which allocates
 * the texture first if its size differs; consumers then bind it. Where the share lock and the
 * texture mutex are both needed, the share lock is taken first, and that order must hold to avoid
 * a deadlock. An atomic counter, raised on visible changes, lets consumers poll without a lock.
 */
#include "TextureBuffer.h"

#include "GlShareLock.h"

#include <QDebug>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QReadWriteLock>

namespace {

// A texture operation needs the caller's current context and, where it
// allocates or copies, a size GL accepts.
bool usable(QOpenGLContext *context, const char *operation)
{
    if (context)
        return true;
    QMessageLogger().warning().nospace() << "[TextureBuffer::" << operation << "]no context";
    return false;
}

// Checks the context first, so a missing context is reported as such whatever the size is.
bool usable(QOpenGLContext *context, int width, int height, const char *operation)
{
    if (!usable(context, operation))
        return false;
    if (width > 0 && height > 0)
        return true;
    QMessageLogger().warning().nospace() << "[TextureBuffer::" << operation << "]invalid size " << width << "x"
                                         << height;
    return false;
}

void deleteTexture(QOpenGLFunctions *gl, unsigned int &texture)
{
    if (texture == 0)
        return;
    gl->glDeleteTextures(1, &texture);
    // Zeroing the caller's variable marks the texture as gone; copyToTexture() takes 0 as the sign
    // to allocate again.
    texture = 0;
}

// A fresh RGBA texture of the given size on unit 0, left unbound. BGRA data
// makes Mesa store it as BGRA, as the merger's framebuffers are: copies
// into it and BGRA read-backs from it are then plain copies.
unsigned int allocateTexture(QOpenGLFunctions *gl, int width, int height)
{
    unsigned int texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage only; the pixels are undefined until something is copied
    // in.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. With only level 0 present, the texture would
    // be incomplete and could not be sampled properly.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void bindOnUnitZero(QOpenGLFunctions *gl, unsigned int texture)
{
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

TextureBuffer::TextureBuffer() = default;

// Makes no GL calls, since no context is passed in that could be made use of; textures still held
// have to be deleted beforehand through one of the methods that take a context.
TextureBuffer::~TextureBuffer()
{
    QMessageLogger().info() << "~TextureBuffer()";
}

void TextureBuffer::setPicture(const QImage &picture, const QRect &crop, bool straightAlpha)
{
    // Picture, crop and alpha flag change under one lock, so getPicture() can't pair a new picture
    // with an old crop.
    QMutexLocker lock(&m_pictureMutex);
    // The same picture again changes nothing a consumer shows.
    if (picture.cacheKey() != m_picture.cacheKey() || crop != m_crop || straightAlpha != m_straightAlpha)
        ++m_generation;
    m_picture = picture;
    m_crop = crop;
    m_straightAlpha = straightAlpha;
}

// Copying a QImage shares its pixels, so the lock is held only briefly. The outputs are
// overwritten even when the result is false, which means that the stored picture is null.
bool TextureBuffer::getPicture(QImage &picture, QRect *crop, bool *straightAlpha)
{
    QMutexLocker lock(&m_pictureMutex);
    picture = m_picture;
    if (crop)
        *crop = m_crop;
    if (straightAlpha)
        *straightAlpha = m_straightAlpha;
    return !picture.isNull();
}

void TextureBuffer::createSharedTextures(QOpenGLContext *context, int width, int height)
{
    if (!usable(context, width, height, "createSharedTextures"))
        return;
    QOpenGLFunctions *gl = context->functions();
    QWriteLocker shareLock(&glShareLock());
    QMutexLocker lock(&m_textureMutex);
    // Old textures go first, even if they already have the right size. On a first call both names
    // are 0 and nothing is deleted.
    deleteTexture(gl, m_firstTexture);
    deleteTexture(gl, m_secondTexture);
    m_firstTexture = allocateTexture(gl, width, height);
    m_secondTexture = allocateTexture(gl, width, height);
    m_firstWidth = m_secondWidth = width;
    m_firstHeight = m_secondHeight = height;
    // The new textures have no defined pixels yet, so the second can't count as opaque; the
    // generation waits for a real copy.
    m_secondOpaque = false;
}

void TextureBuffer::copyToFirstTexture(QOpenGLContext *context, int width, int height)
{
    if (!usable(context, width, height, "copyToFirstTexture"))
        return;
    // The first texture keeps no opacity, hence the null pointer.
    copyToTexture(context, m_firstTexture, m_firstWidth, m_firstHeight, width, height, nullptr, false);
}

void TextureBuffer::copyToSecondTexture(QOpenGLContext *context, int width, int height, bool opaque)
{
    if (!usable(context, width, height, "copyToSecondTexture"))
        return;
    copyToTexture(context, m_secondTexture, m_secondWidth, m_secondHeight, width, height, &m_secondOpaque, opaque);
}

// opacity, where the texture keeps one, changes with the pixels.
void TextureBuffer::copyToTexture(QOpenGLContext *context, unsigned int &texture, int &storedWidth,
                                  int &storedHeight, int width, int height, bool *opacity, bool opaque)
{
    QOpenGLFunctions *gl = context->functions();
    // Reads shared fields, so it may be called only with m_textureMutex held.
    const auto stale = [&] { return texture == 0 || storedWidth != width || storedHeight != height; };
    bool reallocate = false;
    {
        // This first look takes only the buffer's own mutex, so a copy at an unchanged size never
        // waits for the share lock.
        QMutexLocker lock(&m_textureMutex);
        reallocate = stale();
    }
    // The GL lock comes before the buffer's own, so the check is repeated
    // once both are held.
    if (reallocate) {
        QWriteLocker shareLock(&glShareLock());
        QMutexLocker lock(&m_textureMutex);
        // Another thread may have allocated the right size between the two checks; allocating
        // again would throw its texture away.
        if (stale()) {
            deleteTexture(gl, texture);
            texture = allocateTexture(gl, width, height);
            storedWidth = width;
            storedHeight = height;
        }
    }
    // The mutex was let go after the allocation and is taken anew for the copy, so the name has to
    // be checked once more.
    QMutexLocker lock(&m_textureMutex);
    if (texture == 0)
        return;   // released by a consumer in the meantime
    bindOnUnitZero(gl, texture);
    // Reads from the framebuffer bound for reading, starting at its lower left corner; the caller
    // must have bound the one it drew into.
    gl->glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    if (opacity)
        *opacity = opaque;
    // Raised only after the copy has been issued, still under the mutex, and not when the copy was
    // skipped.
    ++m_generation;
}

// Returns 0 without a context, and also while no first texture has been allocated.
unsigned int TextureBuffer::bindFirstTexture(QOpenGLContext *context)
{
    if (!usable(context, "bindFirstTexture"))
        return 0;
    QOpenGLFunctions *gl = context->functions();
    QMutexLocker lock(&m_textureMutex);
    gl->glBindTexture(GL_TEXTURE_2D, m_firstTexture);
    gl->glActiveTexture(GL_TEXTURE0);
    return m_firstTexture;
}

void TextureBuffer::bindSecondTexture(QOpenGLContext *context)
{
    if (!usable(context, "bindSecondTexture"))
        return;
    QMutexLocker lock(&m_textureMutex);
    bindOnUnitZero(context->functions(), m_secondTexture);
}

void TextureBuffer::unbindTexture(QOpenGLContext *context)
{
    if (!usable(context, "unbindTexture"))
        return;
    QMutexLocker lock(&m_textureMutex);
    bindOnUnitZero(context->functions(), 0);
}

// Only takes the binding off unit 0; the texture, its size and its opacity stay, so it can be
// bound again.
void TextureBuffer::releaseSecondTexture(QOpenGLContext *context)
{
    if (!usable(context, "releaseSecondTexture"))
        return;
    QMutexLocker lock(&m_textureMutex);
    bindOnUnitZero(context->functions(), 0);
}

// Keeps the stored sizes, so secondTextureSize() still reports the last ones; the zeroed names
// alone make the next copy allocate.
void TextureBuffer::deleteTextures(QOpenGLContext *context)
{
    if (!usable(context, "deleteTextures"))
        return;
    QOpenGLFunctions *gl = context->functions();
    QMutexLocker lock(&m_textureMutex);
    deleteTexture(gl, m_firstTexture);
    deleteTexture(gl, m_secondTexture);
}

// Unlike deleteTextures(), also forgets sizes and opacity, so secondTextureSize() gives 0 x 0
// until a texture is allocated again.
void TextureBuffer::releaseSharedTextures(QOpenGLContext *context)
{
    if (!usable(context, "releaseSharedTextures"))
        return;
    QOpenGLFunctions *gl = context->functions();
    QMutexLocker lock(&m_textureMutex);
    deleteTexture(gl, m_firstTexture);
    deleteTexture(gl, m_secondTexture);
    m_firstWidth = m_firstHeight = m_secondWidth = m_secondHeight = 0;
    m_secondOpaque = false;
}

// Drops what belongs to the consumers' side: the second texture, the contexts and the handshake
// flags. The first texture and the picture stay.
void TextureBuffer::resetPeers(QOpenGLContext *context)
{
    if (!usable(context, "resetPeers"))
        return;
    {
        QMutexLocker lock(&m_textureMutex);
        deleteTexture(context->functions(), m_secondTexture);
        m_secondWidth = m_secondHeight = 0;
        m_secondOpaque = false;
        m_contexts.clear();
    }
    // The inner block has already released the texture mutex, so the two mutexes are never held
    // together here.
    QMutexLocker lock(&m_peerMutex);
    m_shareReady.clear();
    m_contextOffered.clear();
}

void TextureBuffer::secondTextureSize(int &width, int &height) const
{
    QMutexLocker lock(&m_textureMutex);
    width = m_secondWidth;
    height = m_secondHeight;
}

bool TextureBuffer::isSecondTextureOpaque() const
{
    QMutexLocker lock(&m_textureMutex);
    return m_secondOpaque;
}

// Stores the bare pointer without taking ownership; a context that is destroyed must be replaced
// or cleared here by its owner.
void TextureBuffer::setContext(int sceneId, QOpenGLContext *context)
{
    QMutexLocker lock(&m_textureMutex);
    m_contexts[sceneId] = context;
}

QOpenGLContext *TextureBuffer::context(int sceneId)
{
    QMutexLocker lock(&m_textureMutex);
    // find() rather than the index operator, so asking for an unknown scene adds no empty entry.
    const auto found = m_contexts.find(sceneId);
    return found == m_contexts.end() ? nullptr : found->second;
}

void TextureBuffer::setShareReady(int sceneId, bool ready)
{
    QMutexLocker lock(&m_peerMutex);
    m_shareReady[sceneId] = ready;
}

// A scene that was never set, or was cleared by resetPeers(), counts as not ready.
bool TextureBuffer::isShareReady(int sceneId)
{
    QMutexLocker lock(&m_peerMutex);
    const auto found = m_shareReady.find(sceneId);
    return found != m_shareReady.end() && found->second;
}

void TextureBuffer::setContextOffered(int sceneId, bool offered)
{
    QMutexLocker lock(&m_peerMutex);
    m_contextOffered[sceneId] = offered;
}

bool TextureBuffer::isContextOffered(int sceneId)
{
    QMutexLocker lock(&m_peerMutex);
    const auto found = m_contextOffered.find(sceneId);
    return found != m_contextOffered.end() && found->second;
}

void TextureBuffer::setPublishesPicture(bool publishes)
{
    QMutexLocker lock(&m_flagMutex);
    // Only a real switch raises the generation; setting the same value again leaves consumers
    // undisturbed.
    if (publishes != m_publishesPicture)
        ++m_generation;
    m_publishesPicture = publishes;
}

bool TextureBuffer::publishesPicture()
{
    QMutexLocker lock(&m_flagMutex);
    return m_publishesPicture;
}

void TextureBuffer::setPremultiplied(bool premultiplied)
{
    QMutexLocker lock(&m_flagMutex);
    m_premultiplied = premultiplied;
}

bool TextureBuffer::isPremultiplied()
{
    QMutexLocker lock(&m_flagMutex);
    return m_premultiplied;
}

// The framebuffer stays the caller's: it is not deleted here, so pass null before destroying it.
void TextureBuffer::setFramebuffer(QOpenGLFramebufferObject *framebuffer)
{
    QMutexLocker lock(&m_textureMutex);
    m_framebuffer = framebuffer;
}

QOpenGLFramebufferObject *TextureBuffer::framebuffer() const
{
    QMutexLocker lock(&m_textureMutex);
    return m_framebuffer;
}

void TextureBuffer::bindFramebuffer()
{
    QMutexLocker lock(&m_textureMutex);
    if (m_framebuffer)
        m_framebuffer->bind();
}

// Without a framebuffer set this leaves the current binding alone, matching bindFramebuffer(),
// which then bound nothing.
void TextureBuffer::bindDefaultFramebuffer()
{
    QMutexLocker lock(&m_textureMutex);
    if (m_framebuffer)
        QOpenGLFramebufferObject::bindDefault();
}

// Takes over a texture made elsewhere. A later copy of another size, or one of the deleting
// methods, deletes that name like one allocated here. Nothing is known of its pixels, so it counts
// as not opaque.
void TextureBuffer::setSecondTextureName(unsigned int name)
{
    QMutexLocker lock(&m_textureMutex);
    m_secondTexture = name;
    m_secondOpaque = false;
}

unsigned int TextureBuffer::secondTextureName() const
{
    QMutexLocker lock(&m_textureMutex);
    return m_secondTexture;
}
