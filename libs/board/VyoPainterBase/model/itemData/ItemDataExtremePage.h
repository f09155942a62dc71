#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPixmap>

namespace VyoPainterBase {

// The marker block a board shows beyond its first and last page (item type
// 255), above every other item. It has no geometry of its own, takes no
// input and writes no record.
class ItemDataExtremePage : public BaseItemData
{
    Q_OBJECT

public:
    // What the page end asks of its view.
    class View
    {
    public:
        virtual void setPageRect(const QRectF &rect) = 0;
        virtual void setContent(const QPixmap &picture, int kind, const QString &tip) = 0;

    protected:
        ~View() = default;
    };

    explicit ItemDataExtremePage(const VyoXUuid &id);

    void setPageRect(const QRectF &rect);
    // kind 0 the first-page marker, 1 the last-page marker.
    void setPageImage(const QPixmap &background, int kind, const QString &tip);
};

} // namespace VyoPainterBase
