#pragma once

#include "touch/VyoXGesturePoint.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class QWidget;

namespace VyoPainterBase {

// The diagnostic command a test harness drives a board with: "MousePress",
// "MouseMove" or "MouseRelease" with "pos_x" and "pos_y" in screen pixels
// become one touch sample for the board's drawing path. A press starts a
// new track id, shared by every board of the process. GUI thread.
class BoardTestCommand
{
public:
    // Empty for any other command word (compared exactly).
    static std::optional<VyoXGesturePoint> sample(const QString &command, const QJsonObject &args,
                                                  const QWidget &view);
};

} // namespace VyoPainterBase
