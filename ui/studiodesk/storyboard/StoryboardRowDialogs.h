#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

// The small windows the storyboard editor opens for a row: the row menu, the
// page chooser and the notices. Each opens on the editor window it is given;
// what the user picks leaves as one of its signals. Interface thread.
class StoryboardRowDialogs : public QObject
{
    Q_OBJECT

public:
    explicit StoryboardRowDialogs(QWidget *window);

    void showRowMenu(int row, const QPoint &globalPosition);
    void choosePage(const QString &rowId, const QString &channelId, const QString &sourceName,
                    const QStringList &pageThumbnailPaths, int currentPage);
    void showNoAvailableSourceNotice();
    // Modal; afterwards the editor, if it is still inside container, gets its
    // selection back and is offered for expanding again.
    void showNarrationTooLong(QPlainTextEdit *editor, QWidget *container);

signals:
    void insertAboveRequested(int row);
    void insertBelowRequested(int row);
    void deleteRequested(int row);
    void pageChosen(const QString &rowId, const QString &channelId, int page);
    void editorReopenRequested(QPlainTextEdit *editor);

private:
    QWidget *m_window;
};
