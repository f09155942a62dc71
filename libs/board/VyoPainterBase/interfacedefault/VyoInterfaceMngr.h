#pragma once

#include <QObject>
#include <QPointer>

namespace VyoPainterBase {

class VyoBoardAudioPlayer;
class VyoMenuMngr;
class VyoMix;
class VyoStrokeAccelerate;
class VyoWebProxy;

// The board's one way to its host's services: each is made on first use by
// a virtual factory that a host's subclass may override, and kept (owned) for
// the manager's life; one deleted elsewhere is made again on the next call,
// and a factory that gives none is asked again. GUI thread.
class VyoInterfaceMngr : public QObject
{
    Q_OBJECT

public:
    explicit VyoInterfaceMngr(QObject *parent = nullptr);
    // Deletes the hooks and the settings at once; the web proxy through the
    // event loop, as its answers may still be on their way.
    ~VyoInterfaceMngr() override;

    VyoWebProxy *getWebProxy();
    VyoMix *getMixMngr();
    // What the board's item menus are made of.
    VyoMenuMngr *getMenuMngr();
    // None by default: boards run without stroke acceleration.
    VyoStrokeAccelerate *getStrokeAccelerate();
    // A new player on every call, owned by the caller; none by default.
    VyoBoardAudioPlayer *getBoardAudioPlayer() { return creatBoardAudioPlayer(); }

protected:
    // The board's own entries and pickers.
    virtual VyoMenuMngr *createMenuMngr();
    virtual VyoWebProxy *createWebProxy();
    // The board's own hook object, which drops usage events.
    virtual VyoMix *createMixMngr();
    virtual VyoStrokeAccelerate *createStrokeAccelerate() { return nullptr; }
    virtual VyoBoardAudioPlayer *creatBoardAudioPlayer() { return nullptr; }

private:
    QPointer<VyoWebProxy> m_webProxy;
    QPointer<VyoMix> m_mix;
    QPointer<VyoMenuMngr> m_menuMngr;
    QPointer<VyoStrokeAccelerate> m_strokeAccelerate;
};

} // namespace VyoPainterBase
