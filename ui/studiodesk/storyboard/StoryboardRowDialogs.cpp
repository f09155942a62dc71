/*
 * Opens a row's menu, page chooser and notices on the editor window and turns what the user picks
 * into signals, leaving the change itself to whoever listens. The menu, the chooser and the
 * no-source notice are heap objects that outlive the call and delete themselves on closing. The
 * narration notice instead blocks in exec() and restores the text selection afterwards from a zero
 * timer.
 */
#include "StoryboardRowDialogs.h"

#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"
#include "studiodesk/storyboard/StoryboardRowMenu.h"

#include "VyoConfirmDialog.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// The dialogs' texts belong to the editor window's translations.
QString rowDialogTr(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardWindow", text);
}

}  // namespace

StoryboardRowDialogs::StoryboardRowDialogs(QWidget *window)
    : QObject(window), m_window(window)
{
}

void StoryboardRowDialogs::showRowMenu(int row, const QPoint &globalPosition)
{
    auto *menu = new StoryboardRowMenu(
        {rowDialogTr("Insert segment above"), rowDialogTr("Insert segment below"), rowDialogTr("Delete segment")},
        {QStringLiteral(":/res/resources/newui/channel/add.svg"), QStringLiteral(":/res/resources/newui/channel/add.svg"),
         QStringLiteral(":/res/resources/newui/mainui/delete20.svg")},
        m_window);
    // The item numbers are positions in the label list above, so labels, icons and these branches
    // must change together. The row index is the one from when the menu opened.
    menu->setActionHandler([this, row](int item) {
        if (item == 0)
            emit insertAboveRequested(row);
        else if (item == 1)
            emit insertBelowRequested(row);
        else if (item == 2)
            emit deleteRequested(row);
    });
    menu->move(globalPosition);
    menu->show();
    menu->raise();
}

void StoryboardRowDialogs::choosePage(const QString &rowId, const QString &channelId, const QString &sourceName,
                                      const QStringList &pageThumbnailPaths, int currentPage)
{
    auto *dialog = new CurrentSceneSourceSelectorDialog(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->showPageChoices(sourceName, pageThumbnailPaths, currentPage);
    // WA_DeleteOnClose deletes the dialog through the event loop, so it still exists when
    // accepted() arrives and its page can be read. Cancelling emits nothing.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, rowId, channelId] { emit pageChosen(rowId, channelId, dialog->selectedPage()); });
    dialog->open();
}

void StoryboardRowDialogs::showNoAvailableSourceNotice()
{
    auto *notice = new VyoConfirmDialog(
        m_window, QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "Notice"),
        rowDialogTr("No content source is available to display. Please add one manually."),
        VyoConfirmDialog::ConfirmAndCancel, true, QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "OK"),
        QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210), false);
    notice->setObjectName(QStringLiteral("noAvailableSourceNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

void StoryboardRowDialogs::showNarrationTooLong(QPlainTextEdit *editor, QWidget *container)
{
    // Taken before the notice opens, because exec() runs an event loop in which the editor may be
    // destroyed; the guarded pointer then turns null.
    const QPointer<QPlainTextEdit> typed(editor);
    const int anchor = editor ? editor->textCursor().anchor() : 0;
    const int position = editor ? editor->textCursor().position() : 0;
    // Lives on the stack, so it must not get WA_DeleteOnClose like the others. The answer is not
    // looked at: both buttons lead to the same restore.
    VyoConfirmDialog notice(m_window, rowDialogTr("Narration is too long"),
                            rowDialogTr("Narration cannot exceed 300 characters. Split it into multiple segments and try again."),
                            VyoConfirmDialog::ConfirmAndCancel, false, rowDialogTr("Got it"),
                            QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210), false);
    notice.exec();
    // Back to where the user was typing, in the expanded editor.
    const QPointer<QWidget> area(container);
    // Runs once control is back in the event loop, when the notice is gone.
    QTimer::singleShot(0, this, [this, typed, area, anchor, position] {
        if (!typed || !typed->isVisible() || !area || !area->isAncestorOf(typed))
            return;
        // characterCount() includes the final paragraph mark: "abc" counts 4, so the last cursor
        // position is 3. Clamping covers text that became shorter meanwhile.
        const int last = std::max(0, typed->document()->characterCount() - 1);
        QTextCursor cursor = typed->textCursor();
        cursor.setPosition(std::clamp(anchor, 0, last));
        // The first setPosition() moves both ends and this one only the cursor, which keeps the
        // direction of the selection.
        cursor.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
        typed->setTextCursor(cursor);
        emit editorReopenRequested(typed);
    });
}
