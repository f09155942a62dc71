/*
 * Builds the scene pass's single image program when set-up asks for it, and frees it with the
 * context current where possible.
 */
#include "OpenglGlobalWorker.h"

#include "gl/ShaderWorker.h"

#include <QtDebug>

OpenglGlobalWorker::OpenglGlobalWorker(int sceneId)
    : OpenglChannelWorker(sceneId, -1)
{
}

OpenglGlobalWorker::~OpenglGlobalWorker()
{
    qInfo("~OpenglGlobalWorker()");
    // The base destructor drops the context, so the program has to go before it, here.
    const bool current = makeCurrentOnOwnThread();
    m_sceneProgram.reset();
    if (current)
        doneCurrent();
}

bool OpenglGlobalWorker::initDefaultShader()
{
    if (!m_sceneProgram)
        m_sceneProgram = std::make_unique<ShaderWorker>(QStringLiteral(":/filters/image_filter_vertex.glsl"),
                                                        QStringLiteral(":/filters/image_filter_fragment.glsl"));
    return readyShader(m_sceneProgram.get());
}
