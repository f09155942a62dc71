#include "ImgManager.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

ImgManager::ImgManager(QObject *parent)
    : QObject(parent)
{
}

ImgManager::~ImgManager() = default;

bool ImgManager::checkIsOpenGLSupport()
{
    if (!m_glChecked) {
        m_glChecked = true;
        m_glSupported = probeOpenGL();
    }
    return m_glSupported;
}

// The context is created and made current on the calling thread: making a
// context of another thread current aborts on xcb.
bool ImgManager::probeOpenGL()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning("[ImgManager::checkIsOpenGLSupport]no GUI application; no OpenGL");
        return false;
    }
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);

    m_probeSurface = std::make_unique<QOffscreenSurface>();
    m_probeSurface->setFormat(format);
    m_probeSurface->create();
    m_probeContext = std::make_unique<QOpenGLContext>();
    m_probeContext->setFormat(format);
    if (!m_probeSurface->isValid() || !m_probeContext->create()) {
        qWarning("[ImgManager::checkIsOpenGLSupport]initContext failed!");
        return false;
    }
    if (!m_probeContext->makeCurrent(m_probeSurface.get())) {
        qWarning("[ImgManager::checkIsOpenGLSupport]This fails in makeCurrent");
        return false;
    }
    const auto *version = m_probeContext->functions()->glGetString(GL_VERSION);
    if (version)
        qInfo("[ImgManager::checkIsOpenGLSupport]OpenGL %s", reinterpret_cast<const char *>(version));
    else
        qWarning("[ImgManager::checkIsOpenGLSupport]no OpenGL version");
    m_probeContext->doneCurrent();
    return version != nullptr;
}
