#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QObject>

namespace VyoPainterBase {

// The command dispatcher of one drawing board. So far it hands out item ids
// and stacking order; it registers itself under its shape-kit engine id for
// the kit's callbacks.
class VyoController : public QObject
{
    Q_OBJECT

public:
    VyoController();
    ~VyoController() override;

    // The controller registered under the engine id, or null.
    static VyoController *findById(int engineId);
    int getEngineId() const { return m_engineId; }

    // A new random item id: the 16 bytes of a new RFC 4122 uuid.
    VyoXUuid createItemId() const;

    // Raises the highest z-value by one and returns it.
    int nextTopZValue();

private:
    int m_maxZValue = 0;
    int m_engineId = 0;
};

} // namespace VyoPainterBase
