#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>

class QGraphicsScene;
class QOpenGLTextureBlitter;
class QOpenGLWidget;

// The preview of a scene canvas: shows the composed picture as an OpenGL
// texture. It makes an OpenGL widget the viewport of the canvas's first view
// and draws straight into that widget's framebuffer, fitted into the renderer
// area, which follows the screen's pixel ratio. A portrait-shaped area gets a
// 16:9 renderer stretched over the whole height. On Mesa's software
// renderer it paints the picture with QPainter into the view as it is
// instead ("OCUVI_GL_PREVIEW" set to 1 or 0 decides either way).
//
// Without usable OpenGL the item stays inert and shows nothing. GUI thread only.
class OpenglPixmapItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // Where the pictures go, in device pixels of the viewport widget.
    struct RenderFit
    {
        QSize renderer;
        QRect viewport;
    };

    OpenglPixmapItem(const QRect &rect, QGraphicsScene *scene);
    ~OpenglPixmapItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Null pictures are ignored: the last one stays on screen.
    void submitImage(const QImage &picture);
    // The last picture becomes a field of the colour; before any picture
    // there is nothing to show.
    void setBackgroundColor(const QColor &colour);
    void setItemRect(const QRect &rect);
    void resizeViewRenderer();

    // The renderer for a visible area of the given size in scene units.
    static RenderFit fitRenderer(const QSizeF &visibleArea, double ratio);

    // Whether the preview makes its OpenGL viewport; asked once per item.
    static bool drawsWithOpenGL();
    bool isOpenGLSupported() const;
    double screenRatio() const;
    RenderFit renderFit() const;
    QImage currentImage() const;
    QOpenGLWidget *viewportWidget() const;

private:
    void installViewport();
    QSizeF visibleArea() const;
    void drawPicture();
    void drawWithPainter(QPainter *painter) const;
    void uploadPicture();
    void releaseGlResources();

    QPointer<QOpenGLWidget> m_viewportWidget;
    QGraphicsScene *m_pScene = nullptr;
    double m_ratio = 0.0;
    QRectF m_itemRect;
    QImage m_image;
    // Fills the viewport around the fitted picture.
    QColor m_backgroundColour{53, 53, 53};
    bool m_bOpenGLSupported = false;
    RenderFit m_fit;

    QOpenGLTextureBlitter *m_blitter = nullptr;
    unsigned int m_texture = 0;
    QSize m_textureSize;
    // GL_RGBA or GL_BGRA: the data the texture was defined with.
    unsigned int m_textureFormat = 0;
    qint64 m_uploadedKey = 0;
};
