#pragma once

#include <QObject>

class ImgManager;

// The studio's single entry into the image-effects engine: a process-wide
// object that owns the scene and channel registry and relays the registry's
// notifications. The registry lives until releaseInstance(); the object itself
// until the library unloads.
class OpenglImageManager : public QObject
{
    Q_OBJECT

public:
    // Created on the first call; lives on the thread that made that call.
    static OpenglImageManager *instance();
    // Releases and deletes the registry; every later query finds none. A second
    // call does nothing.
    static void releaseInstance();

    // Whether off-screen OpenGL works, tested once and then remembered; false
    // after releaseInstance().
    bool checkIsOpenGLSupport();

signals:
    void bgHwNotSupport();
    void fpsChangedForPerformance(int fps);

private:
    OpenglImageManager();
    ~OpenglImageManager() override;
    Q_DISABLE_COPY(OpenglImageManager)

    ImgManager *m_registry = nullptr;
};
