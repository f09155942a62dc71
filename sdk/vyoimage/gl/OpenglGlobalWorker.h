#pragma once

#include "gl/OpenglChannelWorker.h"

#include <memory>

// The scene-level variant of the channel pass (channel id -1), which a scene
// makes with its first scene filter and keeps for its life. Nothing hands it
// a frame: it never creates a context and takes part only in the scene's
// release calls. Its one program is the plain image program, in place of
// the channel worker's eight.
class OpenglGlobalWorker : public OpenglChannelWorker
{
    Q_OBJECT

public:
    explicit OpenglGlobalWorker(int sceneId);
    ~OpenglGlobalWorker() override;

protected:
    bool initDefaultShader() override;

private:
    std::unique_ptr<ShaderWorker> m_sceneProgram;
};
