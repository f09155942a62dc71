#pragma once

#include <QObject>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

// The engine's registry behind OpenglImageManager. Callers arrive through the
// facade, which serialises them on its manager mutex.
class ImgManager : public QObject
{
    Q_OBJECT

public:
    explicit ImgManager(QObject *parent = nullptr);
    ~ImgManager() override;

    // The first call builds one off-screen OpenGL worker on the calling thread
    // and tests it; every later call returns that answer.
    bool checkIsOpenGLSupport();

signals:
    void bgHwNotSupport();
    void fpsChangedForPerformance(int fps);

private:
    bool probeOpenGL();

    // Declared surface first, so the context goes before its surface.
    std::unique_ptr<QOffscreenSurface> m_probeSurface;
    std::unique_ptr<QOpenGLContext> m_probeContext;
    bool m_glChecked = false;
    bool m_glSupported = true;
};
