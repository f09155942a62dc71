#pragma once

#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;
class VyoController;

// A two-finger pinch of the selection as the records of one scale
// operation: the start, each factor (relative to the sizes at the start)
// and the end at the last factor, all under one operation id. Owned by the
// view control, which hands it the selection. GUI thread only.
class SelectionPinch
{
public:
    explicit SelectionPinch(VyoController *controller);

    void start(const QList<QPointer<BaseItemData>> &items);
    void update(double factor, const QList<QPointer<BaseItemData>> &items);
    void end(const QList<QPointer<BaseItemData>> &items);
    bool isScaling() const { return m_scaling; }

private:
    QPointer<VyoController> m_controller;
    OperateParams m_scaleId = OperateParams(false);
    double m_factor = 0.0;
    bool m_scaling = false;
};

} // namespace VyoPainterBase
