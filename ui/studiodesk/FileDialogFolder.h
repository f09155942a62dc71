#pragma once

#include <QString>
#include <QStringList>

// Where the studio's open dialogs start: the folder of the file last chosen
// in any of them, while it exists, else the user's own folder for the kind
// (Pictures, Videos, Documents), else the home folder. Interface thread.
class FileDialogFolder
{
public:
    enum class Kind { Pictures, Videos, Documents };

    static QString start(Kind kind);
    // Keeps the folder of the first path; nothing for none.
    static void remember(const QString &path);
    static void remember(const QStringList &paths);
};
