#pragma once

#include "studiodesk/medialibrary/MediaLibFileSelectWid.h"

// The picker's selected file, which it hands over only when asked to add it.
class MediaLibPickerTestAccess
{
public:
    static QString selectedFile(const MediaLibFileSelectWid &picker) { return picker.m_strFinalSelFile; }
};
