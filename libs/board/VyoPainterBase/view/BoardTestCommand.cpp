/*
 * Translates one harness command word and its screen position into a touch sample. The only state
 * is the process-wide track counter, which a press advances and which later moves and releases
 * read, so a press has to come before the samples that belong to it.
 */
#include "BoardTestCommand.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"

#include <QWidget>

namespace VyoPainterBase {

std::optional<VyoXGesturePoint> BoardTestCommand::sample(const QString &command, const QJsonObject &args,
                                                         const QWidget &view)
{
    VyoXGesturePoint::PointStatus status;
    if (command == QLatin1String("MousePress"))
        status = VyoXGesturePoint::Start;
    else if (command == QLatin1String("MouseMove"))
        status = VyoXGesturePoint::Move;
    else if (command == QLatin1String("MouseRelease"))
        status = VyoXGesturePoint::End;
    else
        return std::nullopt;
    // A reference, so the increment below changes the shared counter itself.
    quint64 &track = VyoDrawingDefaults::instance().testTrackId();
    if (status == VyoXGesturePoint::Start)
        ++track;
    // A missing or non-numeric coordinate reads as 0.
    const QPoint global(args.value(QStringLiteral("pos_x")).toInt(), args.value(QStringLiteral("pos_y")).toInt());
    return VyoXGesturePoint(track, QPointF(view.mapFromGlobal(global)), QPointF(global), 0.0, VyoXGesturePoint::Draw,
                            status, VyoXGesturePoint::Normal);
}

} // namespace VyoPainterBase
