#pragma once

#include "beauty/StickerLayout.h"
#include "faces/FaceDetectResult.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QSize>
#include <QVector4D>

#include <opencv2/core/types.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QOpenGLShaderProgram;

// Base of the filters that work on a channel's picture: the parameter map
// with its update rule, the faces of the last picture as per-face maps and
// point lists, and the basic picture values the channel's GL worker reads
// back after setUniforms. Lives on its channel's thread, except the take and
// update of a face result, which may come from another.
class BeautyFilterBase : public QObject
{
    Q_OBJECT

public:
    using ParameterMap = std::map<std::string, double>;

    // How a face filter grows a face box: a box reaching further out than
    // sideLimit of the picture on the left, right or bottom, or with its top
    // above topLimit of the height, keeps its size; else it grows by
    // dxFactor of its width on each side and dyFactor of its height above
    // and below, within the picture, its width cut to a multiple of 4.
    struct FaceGrowth
    {
        double sideLimit;
        double topLimit;
        double dxFactor;
        double dyFactor;
    };

    // A key's value; 0 when it is missing or not finite.
    static double valueOf(const ParameterMap &paras, const char *key);

    explicit BeautyFilterBase(QObject *parent = nullptr);
    ~BeautyFilterBase() override;

    // Takes the values of keys the map already holds; other keys and
    // non-finite values are dropped. With a known first page and both
    // channel sides in this map, the page size is fitted to the channel.
    virtual void setFilterParas(const ParameterMap &paras);
    void setParameters(const ParameterMap &paras) { setFilterParas(paras); }
    // Sets the filter's uniforms on program (may be null) and its basic
    // picture values from paras; the base has none.
    virtual void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height);

    ParameterMap getFilterParas() const { return m_paras; }
    // A file the filter draws from; the base only keeps the path.
    virtual void setResourcePath(const std::string &path) { m_resourcePath = path; }

    // Per-face maps and point lists of the picture's faces; a face inside
    // the first one or mostly outside the picture is skipped.
    virtual void parseFaceDetectResult(const FaceDetectResult &result, int width, int height);
    // The face box grown to the area a face filter works on.
    virtual cv::Rect expandFaceRect(const cv::Rect &face, int width, int height) const;

    std::vector<ParameterMap> getFaceParas() const { return m_faceParas; }
    std::vector<std::vector<int>> getMouthPoints() const { return m_mouthPoints; }
    std::vector<std::vector<int>> getContourPoints() const { return m_contourPoints; }
    std::vector<std::vector<int>> getFaceLandmarks() const { return m_faceLandmarks; }
    std::vector<cv::Rect> getFaceRects() const { return m_faceRects; }
    std::vector<std::vector<float>> getFaceAngles() const { return m_faceAngles; }
    // The picture a sticker filter draws over each face; out is left alone
    // by filters without one.
    virtual void getStickerImage(QImage &out) const { Q_UNUSED(out) }
    StickerLayout getStickerLayout() const { return m_stickerLayout; }
    // Whether the sticker can be placed on a face with these landmarks: a
    // layout is loaded for the sticker and its anchor lies among the 98
    // points. A face that fails is logged once per sticker change.
    bool stickerFits(const std::vector<int> &landmarks);

    // The newest delivered result, served to at most m_faceMaxUses + 1 takes.
    bool takeFaceDetectResult(FaceDetectResult &out);

    // The size a document page is shown at in a channel of that shape.
    static QSize fitPageSize(double pageWidth, double pageHeight, int channelWidth, int channelHeight);

    int getCornerRadius() const { return m_cornerRadius; }
    int getIsMirrored() const { return m_isMirrored; }
    int getIsRoundCamera() const { return m_isRoundCamera; }
    int getIsClip() const { return m_isClip; }
    float getChannelWidth() const { return m_channelWidth; }
    float getChannelHeight() const { return m_channelHeight; }
    float getResWidth() const { return m_resWidth; }
    float getResHeight() const { return m_resHeight; }
    float getScale() const { return m_scale; }
    float getCenterXOffset() const { return m_centerXOffset; }
    float getCenterYOffset() const { return m_centerYOffset; }
    float getRotationX() const { return m_rotationX; }
    float getRotationY() const { return m_rotationY; }
    float getRotationZ() const { return m_rotationZ; }
    int getFileType() const { return m_fileType; }
    float getFirstPageWidth() const { return m_firstPageWidth; }
    float getFirstPageHeight() const { return m_firstPageHeight; }

public slots:
    void updateFaceDetectResult(FaceDetectResult faceDetectResult);

protected:
    static cv::Rect growFaceRect(const cv::Rect &face, int width, int height, const FaceGrowth &growth);
    // The smoothing and slim-face rule: 0.2 of the picture's size beyond an
    // edge, half the width on each side, a fifth of the height above and below.
    static constexpr FaceGrowth kFaceAreaGrowth{0.2, -0.2, 0.5, 0.2};
    // The face area of a face map in texture units; 0 for a size of 0.
    static QVector4D normalisedFaceArea(const ParameterMap &paras, int width, int height);
    // Each key the filter takes, at 0.
    void registerKeys(std::initializer_list<const char *> keys);

    ParameterMap m_paras;
    int m_faceMaxUses = 10;

    std::vector<ParameterMap> m_faceParas;
    std::vector<std::vector<int>> m_mouthPoints;
    std::vector<std::vector<int>> m_contourPoints;
    std::vector<std::vector<int>> m_faceLandmarks;
    std::vector<std::vector<float>> m_faceAngles;
    std::vector<cv::Rect> m_faceRects;

    std::string m_resourcePath;
    StickerLayout m_stickerLayout;
    bool m_stickerLayoutLoaded = false;
    // Cleared whenever the sticker or its layout changes.
    bool m_stickerMisfitLogged = false;

    // Basic picture values, written by the basic picture filter.
    float m_scale = 1.0f;
    float m_centerXOffset = 0.5f;
    float m_centerYOffset = 0.5f;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_rotationZ = 0.0f;
    float m_firstPageWidth = 0.0f;
    float m_firstPageHeight = 0.0f;
    int m_cornerRadius = 0;
    int m_isMirrored = 0;
    int m_isRoundCamera = 0;
    int m_isClip = 0;
    int m_fileType = 0;
    float m_channelWidth = 1280.0f;
    float m_channelHeight = 720.0f;
    float m_resWidth = 1280.0f;
    float m_resHeight = 720.0f;

private:
    QReadWriteLock m_faceLock;
    QList<FaceDetectResult> m_faceResults;   // under m_faceLock, at most one
    int m_faceUseCount = 0;                  // under m_faceLock
    bool m_shortLandmarksLogged = false;
};
