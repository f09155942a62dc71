#pragma once

#include "BeautyFilterBase.h"

#include <QImage>
#include <QMetaEnum>

// Dynamic sticker (kind 5, "sticker_type"): a picture that the channel's GL
// worker puts on every accepted face, placed by the sticker's entry of the
// layout table. The file's base name picks the sticker: "sticker_bear.png" is
// BEAR. The picture is kept premultiplied in RGBA bytes, as the channel's
// frames are, and stretched to the frame size. Lives on its channel's thread.
class OpenglStickerFilter : public BeautyFilterBase
{
    Q_OBJECT

public:
    explicit OpenglStickerFilter(QObject *parent = nullptr);
    ~OpenglStickerFilter() override;

    // The sticker type a file names; -1 for a name that is no sticker.
    static int stickerTypeOf(const std::string &path);

    void setResourcePath(const std::string &path) override;
    // Faces not inside the first one, with their box inside the picture
    // (up to a tenth below it), clamped; the boxes, landmarks and angles
    // stay in picture pixels.
    void parseFaceDetectResult(const FaceDetectResult &result, int width, int height) override;
    void getStickerImage(QImage &out) const override;
    // Loads the layout of a newly chosen sticker type; sets no uniform.
    void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height) override;

private:
    void loadLayout(int stickerType);

    QImage m_stickerImage;
    QImage m_scaledSticker;
    QMetaEnum m_stickerTypeEnum;
    int m_lastStickerType = 0;
    bool m_stickerChanged = false;
};
