#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

namespace VyoPainterBase {

// Usage events the board reports to its host. Only the codes the board sends
// are named.
enum VyoEventTrackType : int {
    VyoEventDrawFinished = 33,
    VyoEventLargeStroke = 3008,
};

// The host's hooks for the board; the board's own object drops every usage
// event, a host subclass may forward them.
class VyoMix : public QObject
{
    Q_OBJECT

public:
    explicit VyoMix(QObject *parent = nullptr);

    virtual void trackEvent(VyoEventTrackType type, QMap<QString, QVariant> data);
};

} // namespace VyoPainterBase
