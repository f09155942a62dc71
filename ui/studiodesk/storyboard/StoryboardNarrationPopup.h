#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

class NarrationPopupEditor;
class QEvent;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

// The storyboard editor's expanded narration editor: opened over a row's
// inline editor (up to 200 px, upwards near the bottom), typing goes straight
// into that row, and Escape, Control+Return, losing the focus or a press
// elsewhere close it keeping the text. Interface thread.
class StoryboardNarrationPopup : public QObject
{
    Q_OBJECT

public:
    // window parents the popup; the table holds the inline editors and the add-row button lies on its viewport.
    StoryboardNarrationPopup(QWidget *window, QTableWidget *table, QWidget *addRowButton);

    NarrationPopupEditor *editor() const { return m_popup; }
    bool isOpen() const;
    void open(QPlainTextEdit *inlineEditor);
    // Copies the popup's text into the row's editor; true when that changed it.
    bool applyText();
    // Closes it, keeping its text; true when that changed the row's editor.
    bool close();
    // The triggers of the popup among every event of the application; true when consumed.
    bool filter(QObject *watched, QEvent *event);

signals:
    // The row's editor took new text from the popup on its own (typing or a close by key, focus or press).
    void textApplied();

private:
    bool usable(const QPlainTextEdit *inlineEditor) const;
    void watchInlineEditors(QObject *watched, QEvent *event);
    void openLater(QPlainTextEdit *inlineEditor, bool needsFocus);
    void closeOnPressElsewhere(QObject *watched, QEvent *event);
    void closeAndReport();

    QTableWidget *m_table;
    QWidget *m_addRowButton;
    NarrationPopupEditor *m_popup;
    QPointer<QPlainTextEdit> m_target;
};
