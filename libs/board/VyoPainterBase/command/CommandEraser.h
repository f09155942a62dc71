#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QVector>

namespace VyoPainterBase {

// One step of an eraser gesture: where the eraser is, its size (at the
// begin) and whether it erases. Erases nothing itself: the eraser manager
// folds the steps of a gesture into its first command and erases along the
// outline the command builds from them.
class CommandEraser : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandEraser(const VyoXUuid &id);

    void initBegin(const QPointF &position, const QSizeF &size, int erasing);
    void addPoint(const QPointF &position, int erasing);
    void markConfirmed() { m_confirmed = true; }
    bool isConfirmed() const { return m_confirmed; }
    void setEraseState(quint8 erasing) { m_erasing = erasing; }
    quint8 getEraseState() const { return m_erasing; }
    QSizeF getEraserSize() const { return m_size; }
    // 1: the gesture cuts the items along its trail; 0: whole-item mode.
    // Not on the wire: only the erasing board cuts.
    void setErasePath(quint8 pathMode) { m_erasePath = pathMode; }
    quint8 isErasePath() const { return m_erasePath; }
    QVector<QPointF> getPoints() const { return m_points; }
    // The newest position, (-5000, -5000) when there is none.
    QPointF lastPoint() const;
    // Everything the gesture has swept so far.
    QPainterPath buildPath();
    // What the positions added last swept.
    QPainterPath getPath();
    // Folds the next step's positions in; the step outline then holds just
    // the area they swept.
    void appendTrail(const std::shared_ptr<CommandBase> &next);

    // The area swept by the eraser rectangle from p0 to p1.
    static QPainterPath segmentPath(const QPointF &p0, const QPointF &p1, const QSizeF &size);

    bool canExecute() const override { return false; }
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;

private:
    QVector<QPointF> m_points;
    QSizeF m_size;
    QPainterPath m_trailPath;
    QPainterPath m_stepPath;
    bool m_confirmed = false;
    quint8 m_erasing = 0;
    quint8 m_erasePath = 1;
};

} // namespace VyoPainterBase
