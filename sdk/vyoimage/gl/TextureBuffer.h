#pragma once

#include <QImage>
#include <QMutex>
#include <QRect>

#include <atomic>
#include <map>

class QOpenGLContext;
class QOpenGLFramebufferObject;

// Hand-over point between one producer thread and its consumers: the newest
// picture, and two textures in a context shared between the producer's GL
// worker and a consumer's, with the handshake that sets the sharing up.
// Texture operations run in the caller's current context and leave no texture
// bound unless they bind one. The destructor deletes no texture.
class TextureBuffer
{
public:
    TextureBuffer();
    ~TextureBuffer();
    Q_DISABLE_COPY(TextureBuffer)

    // crop: the part of the picture a merge shows; null for all of it.
    // straightAlpha: a picture as its source gave it, which the merge
    // premultiplies itself where its format has straight alpha.
    void setPicture(const QImage &picture, const QRect &crop = QRect(), bool straightAlpha = false);
    bool getPicture(QImage &picture, QRect *crop = nullptr, bool *straightAlpha = nullptr);
    // Counts what a consumer would see anew: another picture or crop, a
    // texture copied in, a switch between picture and texture. Any thread.
    quint64 generation() const { return m_generation; }

    void createSharedTextures(QOpenGLContext *context, int width, int height);
    void copyToFirstTexture(QOpenGLContext *context, int width, int height);
    // opaque: every copied pixel has alpha 255, so a consumer may draw the
    // texture without blending.
    void copyToSecondTexture(QOpenGLContext *context, int width, int height, bool opaque = false);
    unsigned int bindFirstTexture(QOpenGLContext *context);
    void bindSecondTexture(QOpenGLContext *context);
    void unbindTexture(QOpenGLContext *context);
    void releaseSecondTexture(QOpenGLContext *context);
    void deleteTextures(QOpenGLContext *context);
    void releaseSharedTextures(QOpenGLContext *context);
    void resetPeers(QOpenGLContext *context);
    void secondTextureSize(int &width, int &height) const;
    bool isSecondTextureOpaque() const;

    void setContext(int sceneId, QOpenGLContext *context);
    QOpenGLContext *context(int sceneId);
    void setShareReady(int sceneId, bool ready);
    bool isShareReady(int sceneId);
    void setContextOffered(int sceneId, bool offered);
    bool isContextOffered(int sceneId);

    void setPublishesPicture(bool publishes);
    bool publishesPicture();
    void setPremultiplied(bool premultiplied);
    bool isPremultiplied();

    void setFramebuffer(QOpenGLFramebufferObject *framebuffer);
    QOpenGLFramebufferObject *framebuffer() const;
    void bindFramebuffer();
    void bindDefaultFramebuffer();

    void setSecondTextureName(unsigned int name);
    unsigned int secondTextureName() const;

private:
    void copyToTexture(QOpenGLContext *context, unsigned int &texture, int &storedWidth, int &storedHeight,
                       int width, int height, bool *opacity, bool opaque);

    QMutex m_pictureMutex;
    mutable QMutex m_textureMutex;
    QMutex m_peerMutex;
    QMutex m_flagMutex;
    int m_secondWidth = 0;
    int m_secondHeight = 0;
    bool m_secondOpaque = false;
    int m_firstWidth = 0;
    int m_firstHeight = 0;
    unsigned int m_firstTexture = 0;
    unsigned int m_secondTexture = 0;
    bool m_publishesPicture = true;
    bool m_premultiplied = false;
    QImage m_picture;
    QRect m_crop;
    bool m_straightAlpha = false;
    std::atomic<quint64> m_generation{0};
    std::map<int, QOpenGLContext *> m_contexts;
    std::map<int, bool> m_shareReady;
    std::map<int, bool> m_contextOffered;
    QOpenGLFramebufferObject *m_framebuffer = nullptr;
};
