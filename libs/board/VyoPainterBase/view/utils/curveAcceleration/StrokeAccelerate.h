#pragma once

#include <QObject>
#include <QPoint>

namespace VyoPainterBase {

// Hardware stroke acceleration of interactive boards: the board maker's
// library draws the ink itself while the pen moves. Each operation acts only
// when that library is loaded or the host supplies its acceleration
// settings; on Linux there is neither, so they do nothing.
class StrokeAccelerate : public QObject
{
    Q_OBJECT

public:
    explicit StrokeAccelerate(QObject *parent = nullptr);

    void applyHiteVisionSDKAccelerate(const QPoint &globalStart);
    void applyKtcAccelerate(bool on);
    void revertAccelerate();
    // Tells the board's serial session the eraser went down, went up, or
    // the board was cleared (clearing wins).
    void notifyEraseStatus(bool erasing, bool clearing);
};

} // namespace VyoPainterBase
