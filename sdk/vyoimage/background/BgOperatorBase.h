#pragma once

#include <QImage>
#include <QObject>

#include <opencv2/core/mat.hpp>

#include <map>
#include <string>

// Base of the operators that replace, blur, key or clear a camera channel's
// background: the keying values, the background picture with its three
// modes, and the score map and output picture an operator hands to the
// engine. Lives on its channel's thread.
class BgOperatorBase : public QObject
{
    Q_OBJECT

public:
    using ParameterMap = std::map<std::string, double>;

    // A background picture loaded from a file is decoded to fit within this
    // size: no output of the studio is larger.
    static constexpr int kMaxBackgroundWidth = 1920;
    static constexpr int kMaxBackgroundHeight = 1080;
    // The transparent background's size.
    static constexpr int kTransparentWidth = 1280;
    static constexpr int kTransparentHeight = 720;

    explicit BgOperatorBase(QObject *parent = nullptr);
    ~BgOperatorBase() override;

    // Takes the values of keys the operator holds; other keys and values
    // that are not finite are logged and dropped.
    virtual void setFilterParas(const ParameterMap &paras);
    virtual void setBgImage(const QImage &picture);
    // A background request: the modes, and the picture of path unless the
    // background is transparent (a 1280 x 720 transparent picture), blurred
    // (made by the engine from the frame) or the path is empty (the picture
    // stays). A file that does not load leaves no picture.
    virtual void updateBgImg(const std::string &path, bool isBgBlured, bool isBgTransparent, bool isGreenScreen);
    // Computes the score map and output picture of a frame; the base has none.
    virtual void genScoreMap(const QImage &frame);

    bool isBgBlured() const { return m_isBgBlured; }
    bool isBgTransparent() const { return m_isBgTransparent; }
    bool isGreenScreen() const { return m_isGreenScreen; }
    ParameterMap getFilterParas() const { return m_paras; }
    bool isBgChanged() const { return m_bgChanged; }
    void setBgChanged(bool changed) { m_bgChanged = changed; }
    void updateBgImage(const QImage &picture) { m_bgImage = picture; }
    const QImage &getBgImage() const { return m_bgImage; }
    int bgWidth() const { return m_bgWidth; }
    int bgHeight() const { return m_bgHeight; }
    cv::Mat &getScoreMap() { return m_scoreMap; }
    cv::Mat &getOutputMat() { return m_outputMat; }

signals:
    void finished();
    void hwNotSupport();

protected:
    ParameterMap m_paras;

private:
    void loadBgImage(const std::string &path);

    bool m_isBgBlured = false;
    bool m_isBgTransparent = false;
    bool m_isGreenScreen = false;
    bool m_bgChanged = true;
    QImage m_bgImage;
    cv::Mat m_scoreMap;
    cv::Mat m_outputMat;
    int m_bgWidth = 0;
    int m_bgHeight = 0;
};
