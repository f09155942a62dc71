/*
 * Turns each key press into a complete one-combination sequence by letting the base class record
 * it and then cutting the result down. The placeholder lives in the line edit inside
 * QKeySequenceEdit, so every setting that concerns that edit goes through innerEdit() and does
 * nothing when it finds none. Clearing and setting an empty sequence both write the stored
 * placeholder again.
 */
#include "widgets/CustomKeySequenceEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The name QKeySequenceEdit gives its inner line edit.
const char kInnerEditName[] = "qt_keysequenceedit_lineedit";

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

} // namespace

CustomKeySequenceEdit::CustomKeySequenceEdit(QWidget *parent, const QString &placeholder)
    : QKeySequenceEdit(parent)
    , m_strPlaceholder(placeholder)
{
    setPlaceHolderText(placeholder);
}

CustomKeySequenceEdit::CustomKeySequenceEdit(const QKeySequence &sequence, QWidget *parent,
                                             const QString &placeholder)
    : QKeySequenceEdit(sequence, parent)
    , m_strPlaceholder(placeholder)
{
    setPlaceHolderText(placeholder);
}

// Qt's own name is tried first and the name given by setCustomObjectName() second, so a renamed
// edit is still found. Null if neither matches.
QLineEdit *CustomKeySequenceEdit::innerEdit() const
{
    if (auto *edit = findChild<QLineEdit *>(QLatin1String(kInnerEditName)))
        return edit;
    if (m_strCustomEditName.isEmpty())
        return nullptr;
    return findChild<QLineEdit *>(m_strCustomEditName);
}

void CustomKeySequenceEdit::clear()
{
    QKeySequenceEdit::clear();
    // The base class puts its own prompt back when it resets, so this must follow the call above.
    setPlaceHolderText(m_strPlaceholder);
}

void CustomKeySequenceEdit::setKeySequence(const QKeySequence &sequence)
{
    QKeySequenceEdit::setKeySequence(sequence);
    if (sequence.isEmpty())
        setPlaceHolderText(m_strPlaceholder);
}

void CustomKeySequenceEdit::setPlaceHolderText(const QString &text)
{
    if (QLineEdit *edit = innerEdit())
        edit->setPlaceholderText(text);
}

void CustomKeySequenceEdit::setEditSize(const QSize &size)
{
    if (QLineEdit *edit = innerEdit())
        edit->setFixedSize(size);
}

void CustomKeySequenceEdit::setCustomObjectName(const QString &name)
{
    QLineEdit *edit = innerEdit();
    if (!edit)
        return;
    // The name is remembered only once an edit has really taken it; a later rename finds the edit
    // by this one.
    edit->setObjectName(name);
    m_strCustomEditName = name;
}

void CustomKeySequenceEdit::setNoContextMenu(bool noContextMenu)
{
    if (!noContextMenu)
        return;
    if (QLineEdit *edit = innerEdit())
        edit->setContextMenuPolicy(Qt::NoContextMenu);
}

void CustomKeySequenceEdit::keyPressEvent(QKeyEvent *event)
{
    // A modifier on its own is the start of a combination, not one: the
    // recorded sequence stays until the combination is complete.
    if (isModifierKey(event->key())) {
        event->accept();
        return;
    }
    // Modifiers are not looked at, so Ctrl+Backspace clears as well.
    if (event->key() == Qt::Key_Backspace) {
        clear();
    } else {
        QKeySequenceEdit::keyPressEvent(event);
        // Setting the sequence also resets the recording, so the next press starts anew.
        const QKeySequence first = keySequence().isEmpty() ? QKeySequence() : QKeySequence(keySequence()[0]);
        // Ctrl+K followed by Ctrl+L therefore leaves Ctrl+L alone, not a two-step sequence.
        setKeySequence(first);
        emit keySequenceChanged(first);
    }
    emit editingFinished();
}
