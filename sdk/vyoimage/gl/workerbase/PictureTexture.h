#pragma once

#include <memory>

class QImage;
class QOpenGLTexture;

// The texture a worker keeps for pictures handed to it as images: made anew
// only when the size or alpha channel changes, otherwise rewritten in place.
// Stands alone because it is a cache with its own key and touches nothing
// else of the worker.
//
// Threads: called on the engine thread driving the worker, with the worker's
// context current.
class PictureTexture
{
public:
    PictureTexture();
    ~PictureTexture();

    // Keeps the picture in the texture and binds it to the active unit; a
    // null picture leaves the texture as it is.
    void bind(const QImage &picture);
    // The texture kept, null before the first picture.
    QOpenGLTexture *texture() const;
    // Drops the texture; the next picture makes a new one.
    void reset();

    // The picture as straight R, G, B, A bytes, copied only when it is not
    // already so.
    static QImage straightRgba(const QImage &picture);

private:
    void replace(const QImage &picture);
    void update(const QImage &picture);

    std::unique_ptr<QOpenGLTexture> m_texture;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
};
