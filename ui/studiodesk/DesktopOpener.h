#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QWidget;

// Opens what a link or a button names with the desktop's own programs, and
// says so in a notice over parent where nothing opened it: a web page's
// address to open elsewhere, a folder's path, or that a link has no page.
class DesktopOpener
{
    Q_DECLARE_TR_FUNCTIONS(DesktopOpener)

public:
    static void openPage(const QUrl &page, QWidget *parent);
    static void showNoBrowserNotice(const QUrl &page, QWidget *parent);
    // what: the link's own words, e.g. "This platform has no help page."
    static void showNoPageNotice(const QString &what, QWidget *parent);
    // Shows the file in the file manager, selected.
    static void showInFolder(const QString &filePath, QWidget *parent);

    DesktopOpener() = delete;
};
