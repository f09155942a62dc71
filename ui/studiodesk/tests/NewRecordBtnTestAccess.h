#pragma once

#include "studiodesk/toolbar/NewRecordBtn.h"

// The record button's look (its state number) and the symbol its wide
// full-screen form shows beside the time.
class NewRecordBtnTestAccess
{
public:
    static int recordBtnType(const NewRecordBtn &button) { return button.m_iState; }
    static QString fullScreenImagePath(const NewRecordBtn &button) { return button.m_strFullScreenImage; }
};
