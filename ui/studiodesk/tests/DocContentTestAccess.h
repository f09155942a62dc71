#pragma once

#include "studiodesk/channelmanager/DocContentWidget.h"

// The page tiles of a document's strip, in page order.
class DocContentTestAccess
{
public:
    static const QList<PageItem *> &pageItems(const DocContentWidget &strip) { return strip.m_pageItems; }
};
