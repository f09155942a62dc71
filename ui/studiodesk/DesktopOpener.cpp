/*
 * Asks the platform helpers to open a page or show a folder, and puts up a notice when their
 * callback reports failure. Results come through callbacks, so the parent is held in a QPointer
 * that turns null if the widget is destroyed first.
 */
#include "DesktopOpener.h"

#include "VyoConfirmDialog.h"
#include "platform/PageOpener.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>

namespace {

// A notice over parent with a line the presenter can copy.
void showNotice(QWidget *parent, const QString &name, const QString &title, const QString &text,
                const QString &line = QString())
{
    // Shown without blocking, so the notice lives on the heap and deletes itself when closed.
    auto *notice = new VyoConfirmDialog(parent, title, text, VyoConfirmDialog::ConfirmOnly, true, QString(),
                                        QString(), false);
    notice->setObjectName(name);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    if (!line.isEmpty()) {
        auto *copyable = new QLineEdit(line, notice);
        // The address field has a name of its own; other notices append to theirs, as in
        // "folderNotShownNoticeLine".
        copyable->setObjectName(name == QLatin1String("noBrowserNotice") ? QStringLiteral("noBrowserAddress")
                                                                           : name + QStringLiteral("Line"));
        copyable->setReadOnly(true);
        notice->contentLayout()->addWidget(copyable);
    }
    notice->show();
    notice->raise();
}

} // namespace

void DesktopOpener::openPage(const QUrl &page, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    QObject *context = parent;
    PageOpener::open(page, context, [over, page](bool opened) {
        if (!opened)
            showNoBrowserNotice(page, over);
    });
}

void DesktopOpener::showNoBrowserNotice(const QUrl &page, QWidget *parent)
{
    // The log gets host and path only, without query or fragment; the notice shows those too.
    qWarning() << "no web browser opened the page" << page.host() + page.path();
    showNotice(parent, QStringLiteral("noBrowserNotice"), tr("No web browser"),
               tr("No web browser could be started to open this page. Open the address in "
                                    "a browser of your choice:"),
               page.toString());
}

void DesktopOpener::showNoPageNotice(const QString &what, QWidget *parent)
{
    showNotice(parent, QStringLiteral("noPageNotice"), tr("Notice"), what);
}

void DesktopOpener::showInFolder(const QString &filePath, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    const QFileInfo file(filePath);
    // A folder stands for itself; anything else, even a path that does not exist, gives its
    // parent: /a/b.mp4 gives /a.
    const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    totalcommon::desktopShowInFolder(filePath, parent, [over, folder](bool shown) {
        if (shown)
            return;
        qWarning() << "no file manager showed the folder";
        showNotice(over, QStringLiteral("folderNotShownNotice"), tr("Notice"),
                   tr("No file manager could be started to show the folder. The files are in:"),
                   folder);
    });
}
