#include "LocalFilePick.h"

#include "studiodesk/UsingFileInfoManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/contentmanager/LocalFileCheck.h"

bool LocalFilePick::accept(const QString &path, QWidget *imageNoticeParent, QWidget *fileNoticeParent)
{
    qint64 size = 0;
    switch (LocalFileCheck::check(path, name, kind, size, suffix)) {
    case LocalFileCheck::FileValid:
        md5 = UsingFileInfoManager::fileKey(path, size);
        return true;
    case LocalFileCheck::ImageSizeExceeded:
        showSizeNotice(imageNoticeParent, tr("The maximum image size is 20MB."));
        return false;
    case LocalFileCheck::FileSizeExceeded:
        showSizeNotice(fileNoticeParent, tr("The maximum file size is 500MB."));
        return false;
    default:
        return false;
    }
}

void LocalFilePick::showSizeNotice(QWidget *parent, const QString &text)
{
    VyoConfirmDialog notice(parent, tr("Notice"), text, 1, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    notice.exec();
}
