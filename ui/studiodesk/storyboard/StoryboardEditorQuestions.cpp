/*
 * Builds the storyboard editor's confirmations, notices and source picker in two ways. Questions
 * run a dialog on the stack with exec, so the caller waits and gets the answer as a return value;
 * notices that must not hold up the caller go through showNotice, which shows a heap dialog and
 * returns at once. Nothing is stored between calls, and acting on an answer is left to the caller.
 */
#include "StoryboardEditorQuestions.h"

#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMessages.h"

#include "VyoConfirmDialog.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QSize kQuestionSize(420, 210);

// The coordinator's translation context, where these texts have always been.
QString questionText(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardCoordinator", text);
}

} // namespace

bool StoryboardEditorQuestions::askConfirmation(QWidget *parent, const QString &title, const QString &text, const QString &confirm,
                                    const QString &cancel)
{
    VyoConfirmDialog dialog(parent, title, text, VyoConfirmDialog::CautiousConfirmAndCancel, false, confirm, cancel, true,
                            kQuestionSize, false);
    // Any result other than the confirming one counts as a no.
    return dialog.exec() == VyoConfirmDialog::ExecConfirm;
}

void StoryboardEditorQuestions::tellContentAreaRequired(QWidget *host)
{
    // With a single button there is no answer to read, yet the call still blocks until the notice
    // closes.
    VyoConfirmDialog notice(host, questionText("Unable to arrange narration"),
                            questionText("Add at least one content area to the current scene first."),
                            VyoConfirmDialog::ConfirmOnly, false, questionText("OK"), QString(), true, kQuestionSize,
                            false);
    notice.exec();
}

bool StoryboardEditorQuestions::askToHandleArrangement(QWidget *parent, bool areasChanged, const QList<int> &issueRows,
                                                       int rowCount)
{
    QStringList names;
    // A change of areas touches every segment, so issueRows is ignored: with rowCount 3, rows 0, 1
    // and 2 are named. Otherwise the rows passed in are named, in their given order.
    if (areasChanged) {
        for (int r = 0; r < rowCount; ++r)
            names << storyboardSegmentName(r);
    } else {
        for (int r : issueRows)
            names << storyboardSegmentName(r);
    }
    const QString affected = questionText("Affected: %1").arg(names.join(QStringLiteral(", ")));
    const QString sentence = areasChanged
        ? questionText("Added or removed content areas affect arranged segments. Handle them before continuing.")
        : questionText("A source, page, voice, or narration asset used by an arranged segment is no longer available.");
    // The two-argument arg fills both places in one pass, so a "%2" inside the sentence would stay
    // plain text.
    return askConfirmation(parent, areasChanged ? questionText("Content areas changed") : questionText("Arrangement needs attention"),
               QStringLiteral("%1\n%2").arg(sentence, affected),
               areasChanged ? questionText("Sync content areas") : questionText("Go to issue"),
               questionText("Handle later"));
}

bool StoryboardEditorQuestions::askToRemoveDeletedAreas(QWidget *parent)
{
    // The button texts are looked up in the dialog's own translation context, not the one
    // questionText uses.
    return askConfirmation(parent, questionText("Remove deleted content areas?"),
               questionText("Syncing removes deleted content areas from all segments. Continue?"),
               VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"));
}

bool StoryboardEditorQuestions::pickSource(QWidget *parent, const CurrentSceneStoryboardChannel &area,
                                           const CurrentSceneStoryboardDocument &document, const QString &rowId,
                                           QString &selected)
{
    // Stays empty when the row is not found or the area is not visible in it; the selector is then
    // given an empty id.
    QString current;
    for (const CurrentSceneStoryboardRow &row : document.rows) {
        if (row.rowId != rowId)
            continue;
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            if (state.channelId == area.channelId && state.visible)
                current = state.sourceId;
        }
    }
    CurrentSceneSourceSelectorDialog selector(parent);
    selector.showSourceChoices(area, current);
    // When the choice is cancelled, selected keeps the caller's value.
    if (selector.exec() != QDialog::Accepted)
        return false;
    selected = selector.selectedSourceId();
    return true;
}

void StoryboardEditorQuestions::showRunNotice(QWidget *parent, const QString &message)
{
    showNotice(parent, questionText("Automatic recording is temporarily unavailable"), message, Qt::ApplicationModal);
}

void StoryboardEditorQuestions::tellDraftKeptAside(QWidget *editor)
{
    // Blocks the editor's window and its parents, while showRunNotice blocks the whole
    // application.
    showNotice(editor, questionText("Notice"),
               questionText("This scene's storyboard could not be read, so a new one begins. The old file is kept "
                            "beside it as a copy ending in \".broken\", and none of its narration is deleted."),
               Qt::WindowModal);
}

void StoryboardEditorQuestions::showNotice(QWidget *parent, const QString &title, const QString &message,
                                           Qt::WindowModality modality)
{
    // Made on the heap because show returns at once and a local dialog would be destroyed with
    // this call; WA_DeleteOnClose frees it later.
    auto *notice = new VyoConfirmDialog(parent, title, message, VyoConfirmDialog::ConfirmOnly, false,
                                        questionText("Got it"), VyoConfirmDialog::tr("cancel"), true, kQuestionSize,
                                        false);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // Qt applies a modality change only to a window not yet visible, so this precedes show.
    notice->setWindowModality(modality);
    notice->show();
}
