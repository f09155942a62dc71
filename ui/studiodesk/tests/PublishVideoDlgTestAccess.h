#pragma once

#include "studiodesk/publish/PublishVideoDlg.h"

// The dialog's cover picture, the space and folder it publishes to and
// whether a publish waits for the upload.
class PublishVideoDlgTestAccess
{
public:
    static QPixmap coverPixmap(const PublishVideoDlg &dialog) { return dialog.m_coverPixmap; }
    static QString spaceId(const PublishVideoDlg &dialog) { return dialog.m_strSpaceId; }
    static QString folderId(const PublishVideoDlg &dialog) { return dialog.m_strFolderId; }
    static bool isPublishPending(const PublishVideoDlg &dialog) { return dialog.publishPending; }
};
