#pragma once

#include <QObject>
#include <QPointer>

namespace VyoPainterBase {

class VyoBoardAudioPlayer;
class VyoMix;

// The board's one way to its host's services: each is made on first use by
// a virtual factory that a host's subclass may override, and kept (owned) for
// the manager's life.
class VyoInterfaceMngr : public QObject
{
    Q_OBJECT

public:
    explicit VyoInterfaceMngr(QObject *parent = nullptr);
    ~VyoInterfaceMngr() override;

    VyoMix *getMixMngr();
    // A new player on every call, owned by the caller; none by default.
    VyoBoardAudioPlayer *getBoardAudioPlayer() { return creatBoardAudioPlayer(); }

protected:
    // The board's own hook object, which drops usage events.
    virtual VyoMix *createMixMngr();
    virtual VyoBoardAudioPlayer *creatBoardAudioPlayer() { return nullptr; }

private:
    QPointer<VyoMix> m_mix;
};

} // namespace VyoPainterBase
