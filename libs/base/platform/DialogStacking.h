#pragma once

#include <QObject>

class QWidget;

// Keeps a dialog window above the windows it belongs over, as a window
// manager keeps a transient window: above its parent's window and, while it
// is the modal one, above every window it blocks. Without a window manager
// nothing else does, and a modal dialog left under the main window blocks
// all input unseen. The dialog is raised when it shows and whenever such a
// window shows or is activated (a press on a blocked window activates it).
// Interface thread.
class DialogStacking : public QObject
{
    Q_OBJECT

public:
    // The watcher belongs to dialog; a dialog that is no window is left alone.
    static void keepAbove(QWidget *dialog);
    // Raises the shown dialogs kept above window again, after a raise of
    // window that brought no event (an active window raised once more).
    static void raiseOver(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DialogStacking(QWidget *dialog);
    bool belongsUnder(const QWidget *window) const;
    bool ownedByDialog(const QWidget *window) const;
    void raiseSoon();

    QWidget *const m_dialog;
    bool m_raisePending = false;
};
