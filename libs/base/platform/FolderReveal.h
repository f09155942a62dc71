#pragma once

#include <QString>

#include <functional>

class QObject;

// Shows a file in the desktop's file manager, selected: the
// org.freedesktop.FileManager1.ShowItems D-Bus call, or opening the folder
// with xdg-open when no file manager answers, whose exit status tells
// whether something showed it.
class FolderReveal
{
public:
    using Answer = std::function<void(bool shown)>;

    // The answer comes on context's thread, at once for a file that is not
    // there, and not at all once context is gone.
    static void showInFolder(const QString &filePath, QObject *context, Answer answer);
};
