#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a deletion (operate type 59): the ids of the items and
// whether the delete command travels wrapped in a package. A one-shot.
class OperateDataDeleted : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataDeleted(const OperateParams &params);

    // Keeps the ids of the items that exist and are not locked.
    void setItems(const QList<QPointer<BaseItemData>> &items);
    QList<VyoXUuid> getIds() const { return m_ids; }
    void setPackaged(bool packaged) { m_packaged = packaged; }
    bool isPackaged() const { return m_packaged; }

private:
    QList<VyoXUuid> m_ids;
    bool m_packaged = false;
};

} // namespace VyoPainterBase
