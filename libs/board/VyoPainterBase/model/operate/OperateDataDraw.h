#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QColor>
#include <QPointer>
#include <QVector>

namespace VyoPainterBase {

class VyoPainter;

// The record of a drawing gesture (operate type 1): the sample, modifiers,
// confirmation and, at the start, the item to make.
class OperateDataDraw : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataDraw(VyoPainter *view, const OperateParams &params, int option);

    void setSample(const VyoXTabletPoint &sample) { m_sample = sample; }
    VyoXTabletPoint getSample() const { return m_sample; }
    void setKeyboardModifiers(int modifiers) { m_modifiers = modifiers; }
    int getKeyboardModifiers() const { return m_modifiers; }
    void setUnconfirmed(bool unconfirmed) { m_unconfirmed = unconfirmed ? 1 : 0; }
    bool isUnconfirmed() const { return m_unconfirmed != 0; }
    // The item to make: type, id, stacking, pen.
    void setItem(int itemType, const VyoXUuid &itemId, int zValue, int width, const QColor &color,
                 const QVector<qreal> &dashPattern);
    int getItemType() const { return m_itemType; }
    VyoXUuid getItemId() const { return m_itemId; }
    int getZValue() const { return m_zValue; }
    int getWidth() const { return m_width; }
    QColor getColor() const { return m_color; }
    QVector<qreal> getDashPattern() const { return m_dashPattern; }
    void setText(const QString &text) { m_text = text; }
    QString getText() const { return m_text; }
    // A stage-2 record carries the release sample only when set.
    void setFinalSample(const VyoXTabletPoint &sample);
    bool hasFinalSample() const { return m_noFinalSample == 0; }
    QPointer<VyoPainter> getView() const { return m_view; }

private:
    quint8 m_noFinalSample = 1;
    QPointer<VyoPainter> m_view;
    VyoXTabletPoint m_sample;
    int m_modifiers = 0;
    quint8 m_unconfirmed = 0;
    int m_itemType = 0;
    VyoXUuid m_itemId;
    int m_zValue = 0;
    int m_width = 0;
    QColor m_color;
    QVector<qreal> m_dashPattern;
    QString m_text;
};

} // namespace VyoPainterBase
