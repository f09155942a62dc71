#pragma once

#include <QObject>
#include <QSize>

#include <map>
#include <string>

class QOpenGLShaderProgram;

// Base of the filters that work on a channel's picture: the parameter map
// with its update rule, and the basic picture values the channel's GL worker
// reads back after setUniforms. Lives on its channel's thread.
class BeautyFilterBase : public QObject
{
    Q_OBJECT

public:
    using ParameterMap = std::map<std::string, double>;

    explicit BeautyFilterBase(QObject *parent = nullptr);
    ~BeautyFilterBase() override;

    // Takes the values of keys the map already holds; other keys and
    // non-finite values are dropped. With a known first page and both
    // channel sides in this map, the page size is fitted to the channel.
    virtual void setFilterParas(const ParameterMap &paras);
    // Sets the filter's uniforms on program (may be null) and its basic
    // picture values from paras; the base has none.
    virtual void setUniforms(QOpenGLShaderProgram *program, ParameterMap paras, int width, int height);

    ParameterMap getFilterParas() const { return m_paras; }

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

protected:
    ParameterMap m_paras;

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
};
