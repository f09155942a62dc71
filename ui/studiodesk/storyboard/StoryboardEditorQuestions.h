#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardChannel.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"

#include <QList>
#include <Qt>
#include <QString>

class QWidget;

// The questions and notices the storyboard coordinator puts to the user over
// the editor or the studio page. Each answers with its return value only.
// Interface thread.
class StoryboardEditorQuestions
{
public:
    // Runs modally; true for the confirming button.
    static bool askConfirmation(QWidget *parent, const QString &title, const QString &text, const QString &confirm,
                    const QString &cancel);
    static void tellContentAreaRequired(QWidget *host);
    // On opening: the areas changed (every segment is affected) or these rows
    // have issues. True when the user handles it now.
    static bool askToHandleArrangement(QWidget *parent, bool areasChanged, const QList<int> &issueRows, int rowCount);
    static bool askToRemoveDeletedAreas(QWidget *parent);
    // The area's sources as tiles, the row's shown one checked; false when closed.
    static bool pickSource(QWidget *parent, const CurrentSceneStoryboardChannel &area,
                           const CurrentSceneStoryboardDocument &document, const QString &rowId, QString &selected);
    // Shown without waiting; it deletes itself when closed.
    static void showRunNotice(QWidget *parent, const QString &message);
    // On opening: the scene's draft could not be read and a new one begins;
    // the old file and the narration it names are kept. Without waiting.
    static void tellDraftKeptAside(QWidget *editor);

private:
    static void showNotice(QWidget *parent, const QString &title, const QString &message, Qt::WindowModality modality);
};
