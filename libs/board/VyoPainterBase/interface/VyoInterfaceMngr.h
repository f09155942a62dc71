#pragma once

#include <QObject>
#include <QPointer>

namespace VyoPainterBase {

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

protected:
    // The board's own hook object, which drops usage events.
    virtual VyoMix *createMixMngr();

private:
    QPointer<VyoMix> m_mix;
};

} // namespace VyoPainterBase
