#pragma once

#include "BgOperatorBase.h"

#include <QImage>
#include <QMutex>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

class EngineClock;

// The 3D avatar background: one operator for the process, shared by the
// filter threads of every avatar channel. It hands the figure library the
// model, the coefficients of the calling channel's face and the camera
// picture or the background,
// and shows the loading picture while the library draws nothing. The one
// library entry runs under the operator's lock; converting and fitting the
// pictures is done outside it, so channels do not wait for each other's
// preparation. Any thread.
class Image3DBgOperator : public BgOperatorBase
{
    Q_OBJECT

public:
    static Image3DBgOperator *instance();
    // The same operator, for a user that keeps a share of it: a channel whose
    // thread still closes while the process's static objects go (a late
    // channel at exit) must not reach a destroyed operator. Taken while the
    // process runs, never from a destructor of a static object.
    static std::shared_ptr<Image3DBgOperator> shared();
    ~Image3DBgOperator() override;

    // The model, and the background (a 1920 x 1080 transparent picture with
    // isBgTransparent; an empty path keeps the one there was) and the
    // loading picture, both read at 1920 x 1080. A file that does not load
    // leaves a null picture: a null background draws nothing.
    void init(const std::string &modelPath, const std::string &bgImagePath, const std::string &loadingImagePath,
              bool isPaused, bool isBgBlured, bool isBgTransparent);
    // The figure over the camera picture (withBody) or over the background,
    // at the output size fixed when the library was initialised, driven by
    // face, the coefficients the caller's own channel found: each channel
    // draws its own presenter. picture is left as it was while nothing can
    // be drawn (no face yet among them). A model the library refuses is tried
    // again at most once a second, its failure logged once.
    void renderBackground(int width, int height, QImage &picture, bool withBody, const std::vector<float> &face);
    // The next render initialises the library again.
    void deInit();

    // Tests replay time; null means the system clock.
    void setClock(EngineClock *clock);
    QSize outputSize() const;
    // How many times the library was asked to load a model.
    int initCount() const;

private:
    Image3DBgOperator();
    // Under m_renderMutex: true when the library is ready for this frame.
    bool ensureLibrary(int width, int height);
    // The background scaled (landscape) or scaled and cut to the centre
    // (portrait) to the output size, RGBA8888.
    static QImage fitted(const QImage &background, const QSize &output);

    mutable QMutex m_renderMutex;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    std::string m_initialisedModelPath;
    std::string m_modelPath;
    std::string m_loadingImagePath;
    QImage m_loadingImage;
    QImage m_backgroundImage;
    bool m_libraryReady = false;
    // The background fitted to the output, made outside the lock.
    QImage m_fittedBackground;
    EngineClock *m_clock = nullptr;
    std::string m_failedModelPath;
    qint64 m_lastFailureMs = 0;
    int m_initCount = 0;
};
