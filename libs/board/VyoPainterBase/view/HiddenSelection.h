#pragma once

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;
class VyoViewControl;

// The selection hidden while an export renders, so that frames and handles
// stay out of the picture; given back on every way out. Interface thread
// only.
class HiddenSelection
{
public:
    // Not owned.
    explicit HiddenSelection(VyoViewControl *control);
    ~HiddenSelection();
    HiddenSelection(const HiddenSelection &) = delete;
    HiddenSelection &operator=(const HiddenSelection &) = delete;

private:
    QPointer<VyoViewControl> m_control;
    QList<QPointer<BaseItemData>> m_items;
};

} // namespace VyoPainterBase
