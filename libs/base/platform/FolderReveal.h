#pragma once

#include <QString>

// Shows a file in the desktop's file manager, selected: the
// org.freedesktop.FileManager1.ShowItems D-Bus call, or opening the folder
// through QDesktopServices when no file manager answers.
class FolderReveal
{
public:
    static bool showInFolder(const QString &filePath);
};
