#pragma once

#include "VyoBasicWidgets/VyoFontWidget.h"

// Which shape and size a style pop-up has checked, and its colour table.
class FontWidgetTestAccess
{
public:
    static int getSelectedShapeIndex(const VyoFontWidget &picker)
    {
        return picker.m_shapeGroup ? picker.m_shapeGroup->checkedId() : 0;
    }
    static int getSelectedSizeIndex(const VyoFontWidget &picker) { return picker.m_sizeGroup.checkedId(); }
    static std::vector<QColor> getColors(const VyoFontWidget &picker) { return picker.colors; }
};
