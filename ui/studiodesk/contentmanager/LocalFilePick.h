#pragma once

#include "studiodesk/SupportedFileType.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

// A file the presenter picked from the computer, checked: its kind, name,
// suffix and key, or the notice of a file past its kind's size limit.
// GUI thread.
class LocalFilePick
{
    Q_DECLARE_TR_FUNCTIONS(LocalFilePick)

public:
    // False for a missing or unknown file and for one past its limit, each
    // told in a notice: a picture's over imageNoticeParent, any other over
    // fileNoticeParent.
    bool accept(const QString &path, QWidget *imageNoticeParent, QWidget *fileNoticeParent);

    SupportedFileType::Code kind = SupportedFileType::NoFileType;
    QString name;
    QString suffix;
    QString md5;

private:
    static void showNotice(QWidget *parent, const QString &text);
};
