#pragma once

#include "VyoPainterBase/model/BoardStrokeAcceleration.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

namespace VyoPainterBase {

class AccelerateManager;
class VyoInterfaceMngr;
class VyoStrokeAccelerate;

// A board's one way to hardware stroke acceleration, made only where the
// host supplies its acceleration settings: hands the host's drawing area and
// pen with the on/off wish to the process's acceleration manager, and turns
// eraser and clearing events into erase states. The first bridge of the
// process starts the manager's serial session. The other mechanism, the
// display maker's own library, has no Linux build, so its calls do nothing.
// GUI thread.
class StrokeAccelerate : public QObject, public BoardStrokeAcceleration
{
public:
    // host is not null.
    explicit StrokeAccelerate(VyoStrokeAccelerate *host, AccelerateManager *manager = nullptr);
    ~StrokeAccelerate() override;

    // The bridge of a board whose services include acceleration settings,
    // owned by owner; none otherwise.
    static StrokeAccelerate *create(const QPointer<VyoInterfaceMngr> &services, QObject *owner);

    void applyHiteVisionSDKAccelerate(const QPoint &globalStart) override;
    void applyKtcAccelerate(bool enable) override;
    void revertAccelerate() override;
    // Tells the display the eraser went down, went up, or the board was
    // cleared (clearing wins).
    void notifyEraseStatus(bool erasing, bool clearing) override;

private:
    QPointer<VyoStrokeAccelerate> m_host;
    QPointer<AccelerateManager> m_manager;
};

} // namespace VyoPainterBase
