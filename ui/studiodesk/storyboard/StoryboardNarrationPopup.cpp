/*
 * Floats one larger editor over the inline editor of a table row and keeps the two texts equal.
 * filter() turns a focus gain or press on an inline editor into a deferred open(), which copies
 * text and selection across; from then on applyText() writes each edit back. m_target names the
 * row being edited, and applyText() does nothing unless the popup is visible and that target still
 * exists, so filling happens before showing and writing back before hiding.
 */
#include "StoryboardNarrationPopup.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"
#include "studiodesk/storyboard/NarrationPopupEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

// The object name is compared as well as the class, so the popup, a plain text editor under
// another name, is not mistaken for a row.
QPlainTextEdit *asRowEditor(QObject *object)
{
    auto *editor = qobject_cast<QPlainTextEdit *>(object);
    return editor && editor->objectName() == QLatin1String("narrationEditor") ? editor : nullptr;
}

}  // namespace

StoryboardNarrationPopup::StoryboardNarrationPopup(QWidget *window, QTableWidget *table, QWidget *addRowButton)
    : QObject(window), m_table(table), m_addRowButton(addRowButton), m_popup(new NarrationPopupEditor(window))
{
    m_popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_popup->setAttribute(Qt::WA_TranslucentBackground);
    m_popup->setObjectName(QStringLiteral("narrationExpandedEditor"));
    m_popup->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_popup->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_popup->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_popup->setTabChangesFocus(true);
    m_popup->document()->setDocumentMargin(0);
    configureAutoRecordCustomWindowChrome(m_popup, 0);
    m_popup->hide();
    // This also fires when open() fills the popup, but the popup is still hidden then, so
    // applyText() returns false and nothing is emitted.
    connect(m_popup, &QPlainTextEdit::textChanged, this, [this] {
        if (applyText())
            emit textApplied();
    });
}

bool StoryboardNarrationPopup::isOpen() const
{
    return m_popup->isVisible();
}

bool StoryboardNarrationPopup::usable(const QPlainTextEdit *inlineEditor) const
{
    return inlineEditor && inlineEditor->isVisible() && m_table->isAncestorOf(inlineEditor);
}

void StoryboardNarrationPopup::open(QPlainTextEdit *inlineEditor)
{
    if (!usable(inlineEditor))
        return;
    if (m_popup->isVisible()) {
        if (m_target == inlineEditor) {
            m_popup->raise();
            m_popup->activateWindow();
            m_popup->setFocus();
            return;
        }
        // A receiver of textApplied() may delete or hide the inline editor, so it is held weakly
        // and tested again after the old row is closed.
        const QPointer<QPlainTextEdit> guarded(inlineEditor);
        closeAndReport();
        if (!usable(guarded))
            return;
    }
    m_target = inlineEditor;
    m_popup->setPlainText(inlineEditor->toPlainText());
    // characterCount() includes the closing paragraph mark: "abc" counts 4, so the last cursor
    // position is 3. Setting the anchor first and then moving with KeepAnchor restores the
    // selection together with its direction.
    const int last = std::max(0, m_popup->document()->characterCount() - 1);
    QTextCursor cursor = m_popup->textCursor();
    cursor.setPosition(std::clamp(inlineEditor->textCursor().anchor(), 0, last));
    cursor.setPosition(std::clamp(inlineEditor->textCursor().position(), 0, last), QTextCursor::KeepAnchor);
    m_popup->setTextCursor(cursor);

    // A throwaway document with the popup's font and wrapping measures the text before the popup
    // is shown. A text 50 high gives 78 and is raised to 96, 120 gives 148, and 190 gives 218 and
    // is cut to 200.
    QTextDocument scratch;
    scratch.setDocumentMargin(0);
    scratch.setDefaultFont(m_popup->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    scratch.setDefaultTextOption(wrapping);
    scratch.setPlainText(inlineEditor->toPlainText());
    scratch.setTextWidth(std::max(1, inlineEditor->width() - 20));
    const int height = std::clamp(static_cast<int>(std::ceil(scratch.size().height())) + 28, 96, 200);

    QWidget *viewport = m_table->viewport();
    const QRect anchor(inlineEditor->mapTo(viewport, QPoint(0, 0)), inlineEditor->size());
    const int buttonTop = m_addRowButton && m_addRowButton->isVisible() ? m_addRowButton->geometry().top() : viewport->height();
    const int lower = std::min(buttonTop, viewport->height());
    // Grows upwards only when growing down would pass the lower limit and the top has room. With
    // the limit at 360, an editor from 300 to 339 and a height of 100, down would reach 400, so y
    // becomes 339 - 100 + 1 = 240. If neither way fits, the clamp moves the popup up inside the
    // viewport.
    const bool upwards = anchor.top() + height > lower && anchor.bottom() - height + 1 >= 0;
    const int y = std::clamp(upwards ? anchor.bottom() - height + 1 : anchor.top(), 0, std::max(0, viewport->height() - height));
    m_popup->setProperty("narrationExpandsUp", upwards);
    m_popup->setGeometry(QRect(viewport->mapToGlobal(QPoint(anchor.left(), y)), QSize(anchor.width(), height)));
    m_popup->show();
    m_popup->raise();
    m_popup->activateWindow();
    m_popup->setFocus(Qt::MouseFocusReason);
}

bool StoryboardNarrationPopup::applyText()
{
    if (!m_popup->isVisible() || !m_target)
        return false;
    const QString text = m_popup->toPlainText();
    // Equal text returns early because setPlainText() would reset the inline editor's cursor and
    // undo history.
    if (text == m_target->toPlainText())
        return false;
    m_target->setPlainText(text);
    return true;
}

bool StoryboardNarrationPopup::close()
{
    // The text has to be applied before hide(), as applyText() refuses a hidden popup. Nothing is
    // emitted here; closeAndReport() adds the signal.
    const bool changed = applyText();
    m_popup->hide();
    m_target.clear();
    return changed;
}

void StoryboardNarrationPopup::closeAndReport()
{
    if (close())
        emit textApplied();
}

bool StoryboardNarrationPopup::filter(QObject *watched, QEvent *event)
{
    // Opening is deferred, so a press on another row first closes the popup further down and the
    // new row opens on the next event loop turn.
    watchInlineEditors(watched, event);
    if (watched == m_popup && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if ((enter && (key->modifiers() & Qt::ControlModifier)) || key->key() == Qt::Key_Escape) {
            closeAndReport();
            event->accept();
            return true;
        }
    } else if (watched == m_popup && event->type() == QEvent::FocusOut) {
        // Only the opening that lost the focus: hiding the popup to reopen it
        // over another row loses the focus too.
        const QPointer<QPlainTextEdit> target = m_target;
        // Waiting one turn lets the focus settle; if it has come back to the popup by then, the
        // popup stays open.
        QTimer::singleShot(0, this, [this, target] {
            if (m_popup->isVisible() && target && target == m_target && !m_popup->hasFocus())
                closeAndReport();
        });
    } else if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize) {
        // open() computes the position once in global coordinates, so a resized table would leave
        // the popup misplaced. With the popup closed this has no effect.
        closeAndReport();
    } else if (event->type() == QEvent::MouseButtonPress) {
        closeOnPressElsewhere(watched, event);
    }
    return false;
}

void StoryboardNarrationPopup::watchInlineEditors(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        QPlainTextEdit *inlineEditor = asRowEditor(watched);
        // Closing the popup reactivates the main window, which hands the focus back to the inline
        // editor; without this test the popup would reopen at once.
        if (inlineEditor && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
            openLater(inlineEditor, true);
        return;
    }
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return;
    // A press usually lands on the editor's viewport, a child widget, so the parents are searched
    // for the editor.
    for (QWidget *widget = static_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
        if (QPlainTextEdit *inlineEditor = asRowEditor(widget)) {
            openLater(inlineEditor, false);
            return;
        }
    }
}

void StoryboardNarrationPopup::openLater(QPlainTextEdit *inlineEditor, bool needsFocus)
{
    const QPointer<QPlainTextEdit> guarded(inlineEditor);
    // One click can schedule this twice, by focus and by press. The later call stops at the focus
    // check or finds the same row open and just raises the popup.
    QTimer::singleShot(0, this, [this, guarded, needsFocus] {
        if (!guarded)
            return;
        if (needsFocus) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || (focus != guarded && !guarded->isAncestorOf(focus)))
                return;
        } else if (!guarded->isVisible()) {
            return;
        }
        open(guarded);
    });
}

void StoryboardNarrationPopup::closeOnPressElsewhere(QObject *watched, QEvent *event)
{
    if (!m_popup->isVisible())
        return;
    const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
    QWidget *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    const bool inside = widget && (widget == m_popup || m_popup->isAncestorOf(widget));
    const bool onItsWindow = watched == m_popup->windowHandle();
    // Here the receiver is the native window object and not a widget, so the text cursor and focus
    // are set by hand from the global position.
    if (onItsWindow) {
        m_popup->setTextCursor(m_popup->cursorForPosition(m_popup->viewport()->mapFromGlobal(global)));
        m_popup->setFocus(Qt::MouseFocusReason);
    }
    const bool inItsRect = QRect(m_popup->mapToGlobal(QPoint(0, 0)), m_popup->size()).contains(global);
    // A press on the row being edited does not close the popup; the deferred open() brings it
    // forward again.
    const bool onTarget = widget && m_target && (widget == m_target || m_target->isAncestorOf(widget));
    if (!inside && !onItsWindow && !inItsRect && !onTarget)
        closeAndReport();
}
