/*
 * Runs the check on a picked path and turns its result into either filled fields or a notice. The
 * key is computed only for a valid file, so after a refusal the fields may mix new values with an
 * earlier key; read them only when accept returned true. A refusal returns once the notice is
 * closed.
 */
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
        // The figure is written out in the text, so it must change together with
        // LocalFileCheck::maxImageSize.
        showNotice(imageNoticeParent, tr("The maximum image size is 20MB."));
        return false;
    case LocalFileCheck::FileSizeExceeded:
        showNotice(fileNoticeParent, tr("The maximum file size is 500MB."));
        return false;
    case LocalFileCheck::FileNotExist:
        showNotice(fileNoticeParent, tr("The file cannot be found: %1").arg(path));
        return false;
    case LocalFileCheck::FileTypeNotSupported:
        showNotice(fileNoticeParent, tr("Files of this kind cannot be opened. Slide shows (ppt, pptx, pptm, odp), "
                                        "text documents (doc, docx, odt), e-books, PDF, pictures, audio and video "
                                        "can."));
        return false;
    }
    return false;
}

void LocalFilePick::showNotice(QWidget *parent, const QString &text)
{
    VyoConfirmDialog notice(parent, tr("Notice"), text, 1, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210), false);
    notice.exec();
}
