#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>

#include <opencv2/core/mat.hpp>

#include <functional>
#include <map>
#include <string>

class BgOperatorBaseTestAccess;
struct AVFrame;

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

    // Frames wider than this are keyed at this width and scaled back.
    static constexpr int kMaxKeyingWidth = 960;

    explicit BgOperatorBase(QObject *parent = nullptr);
    ~BgOperatorBase() override;

    // The operator's own processing; the base's filters leave out untouched.
    // filterWithParas takes the parameters, then filters the matrix.
    virtual void filterWithParas(const cv::Mat &in, cv::Mat &out, const ParameterMap &paras);
    virtual void filter(const cv::Mat &in, cv::Mat &out);
    virtual void filter(const QImage &in, QImage &out);
    virtual void filter(AVFrame *in, AVFrame **out);

    // Takes the values of keys the operator holds; other keys and values
    // that are not finite are logged and dropped.
    virtual void setFilterParas(const ParameterMap &paras);
    void setParameters(const ParameterMap &paras) { setFilterParas(paras); }
    virtual void setBgImage(const QImage &picture);
    // A background request: the modes, and the picture of path unless the
    // background is transparent (a 1280 x 720 transparent picture), blurred
    // (made by the engine from the frame) or the path is empty (the picture
    // stays). A file that does not load leaves no picture.
    virtual void updateBgImg(const std::string &path, bool isBgBlured, bool isBgTransparent, bool isGreenScreen);
    // Computes the score map and output picture of a frame; the base has none.
    virtual void genScoreMap(const QImage &frame);
    // Kept for operators that need one more entry; none does.
    virtual void reservedHook(void *argument);

    bool isBgBlured() const { return m_isBgBlured; }
    bool isBgTransparent() const { return m_isBgTransparent; }
    bool isGreenScreen() const { return m_isGreenScreen; }
    ParameterMap getFilterParas() const { return m_paras; }
    bool isBgChanged() const { return m_bgChanged; }
    void setBgChanged(bool changed) { m_bgChanged = changed; }
    bool getAuxFlag() const { return m_auxFlag; }
    void setAuxFlag(bool flag) { m_auxFlag = flag; }
    // The background as a BGR matrix; shares the matrix's data.
    void setBgMat(const cv::Mat &background) { m_bgMat = background; }
    cv::Mat &getBgMat() { return m_bgMat; }
    // Reads the background matrix from a picture file, bounded as background
    // pictures are; a file that does not load leaves none. True when loaded.
    bool loadBgMat(const std::string &path);
    // A copy of the output picture; false while there is none. Any thread.
    bool takeOutputImage(QImage &out) const;
    void updateBgImage(const QImage &picture) { m_bgImage = picture; }
    const QImage &getBgImage() const { return m_bgImage; }
    cv::Mat &getScoreMap() { return m_scoreMap; }
    cv::Mat &getOutputMat() { return m_outputMat; }

signals:
    void finished();
    void hwNotSupport();

protected:
    // How an operator keys one BGR matrix in place.
    using KeyStep = std::function<void(cv::Mat &frame)>;

    // An 8-bit, 3- or 4-channel matrix.
    static bool isKeyable(const cv::Mat &frame);
    // The keying size of a frame: at most kMaxKeyingWidth wide, the height
    // scaled alike (truncated).
    static cv::Size keyingSize(int width, int height);
    // Copies the background, scaled to the frame's size when it is another,
    // onto the frame where the mask is not 0, as BGR or BGRA like the frame;
    // false, the frame untouched, without a background.
    bool pasteBgMat(cv::Mat &frame, const cv::Mat &mask);
    // The picture and frame overloads of a keying operator: the picture (or
    // the frame at its keying size) as a BGR matrix, keyed, and back in the
    // input's format (at the frame's own size). Empty inputs leave out as it
    // was.
    void keyPicture(const QImage &in, QImage &out, const KeyStep &key);
    void keyFrame(AVFrame *in, AVFrame **out, const KeyStep &key, bool atKeyingSize);
    void setOutputImage(const QImage &picture);

    ParameterMap m_paras;

private:
    friend class ::BgOperatorBaseTestAccess;

    void loadBgImage(const std::string &path);
    static QImage readBoundedPicture(const std::string &path, const char *caller);

    bool m_isBgBlured = false;
    bool m_isBgTransparent = false;
    bool m_isGreenScreen = false;
    bool m_bgChanged = true;
    bool m_auxFlag = false;
    cv::Mat m_bgMat;
    QImage m_bgImage;
    mutable QMutex m_mutex;
    QImage m_outputImage;   // under m_mutex
    cv::Mat m_scoreMap;
    cv::Mat m_outputMat;
    int m_bgWidth = 0;
    int m_bgHeight = 0;
};
