#pragma once

#include "studiodesk/share/WebCamListWidget.h"

// The camera rows of the list, in order, without the adding row.
class WebCamListWidgetTestAccess
{
public:
    static QList<DynamicTextWidget *> rows(const WebCamListWidget &list) { return list.m_listWebCamItems; }
};
