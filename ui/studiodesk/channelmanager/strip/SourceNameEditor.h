#pragma once

#include <QPointer>
#include <QString>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QRect;
class QWidget;

// The line edit a strip shows over a tile's caption while the presenter
// renames the source: one at a time, gone once the name is taken.
class SourceNameEditor
{
public:
    // Null when an editor is open already. Local cameras take plain names
    // only: letters, digits, white space and CJK ideographs, 48 at most.
    QLineEdit *open(QWidget *parent, const QRect &geometry, const QString &name, bool plainNameOnly,
                    QObject *eventFilter);
    QLineEdit *editor() const { return m_pEditor; }
    // The typed text; the editor goes.
    QString close();
    // Return or Enter without other modifiers than the keypad's.
    static bool isCommitKey(const QKeyEvent *key);

    enum EventOutcome {
        Ignored,
        FocusLeft,   // the name is to be taken
        Consumed,    // a commit key: the editor lets go of the focus
    };
    // For the owner's event filter over the open editor.
    EventOutcome filterEvent(QEvent *event);

private:
    QPointer<QLineEdit> m_pEditor;
};
