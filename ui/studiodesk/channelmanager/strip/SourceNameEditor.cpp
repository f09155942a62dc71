/*
 * Runs one rename editor from opening to handing back its text. The owner installs its own event
 * filter on the editor and passes the events to filterEvent, whose outcome tells it when to call
 * close. A commit key only drops the focus, so the key and a click elsewhere both end in
 * FocusLeft.
 */
#include "SourceNameEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit *SourceNameEditor::open(QWidget *parent, const QRect &geometry, const QString &name, bool plainNameOnly,
                                  QObject *eventFilter)
{
    if (m_pEditor)
        return nullptr;
    m_pEditor = new QLineEdit(parent);
    m_pEditor->setStyleSheet(
        QStringLiteral("background:#FFFFFF; border:none; border-radius:2px; color:#1F1F22; font-size:13px;"));
    m_pEditor->setAlignment(Qt::AlignCenter);
    m_pEditor->setGeometry(geometry);
    if (plainNameOnly) {
        // Parented to the editor, so it is deleted with it.
        m_pEditor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^[\\sa-zA-Z0-9\\x{4e00}-\\x{9fa5}]{0,48}$")), m_pEditor));
    }
    m_pEditor->installEventFilter(eventFilter);
    m_pEditor->setText(name);
    m_pEditor->show();
    m_pEditor->setFocus();
    return m_pEditor;
}

QString SourceNameEditor::close()
{
    if (!m_pEditor)
        return QString();
    const QString text = m_pEditor->text();
    m_pEditor->hide();
    // Deferred, so the editor outlives an event still being delivered to it; clearing the pointer
    // lets open create the next one at once.
    m_pEditor->deleteLater();
    m_pEditor = nullptr;
    return text;
}

bool SourceNameEditor::isCommitKey(const QKeyEvent *key)
{
    // Enter on the number pad carries KeypadModifier, hence the second case; Shift+Return does not
    // commit.
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain;
}

SourceNameEditor::EventOutcome SourceNameEditor::filterEvent(QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        return FocusLeft;
    if (event->type() != QEvent::KeyPress || !isCommitKey(static_cast<QKeyEvent *>(event)))
        return Ignored;
    event->accept();
    // The resulting FocusOut passes through the owner's filter before Consumed is returned.
    if (m_pEditor)
        m_pEditor->clearFocus();
    return Consumed;
}
