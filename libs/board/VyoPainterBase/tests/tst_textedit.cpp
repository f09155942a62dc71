/*
 * Drives the in-place text editor on a test board and checks two results: the items left on the
 * board and the commands that editing sends. Text is put in through the editor's cursor and keys
 * are sent to the scene as events, then the editor is closed, stopped or disturbed from outside.
 * SentCommands is set up at the point from which traffic matters, so where it stands in a test
 * decides which commands are counted. The stages seen in those commands are 0 for the begin, 1 for
 * a change and 2 for the end of one gesture or operation. The data-driven tests at the end run one
 * body over several rows.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"
#include "VyoTextEditTestAccess.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandChangeText.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewMenuText.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"
#include "VyoPainterBase/InputMngr.h"
#include "touch/VyoTouch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// A board with its editor, as the input manager keeps it.
struct EditedBoard
{
    EditedBoard()
        : editor(new VyoTextEdit(board.controller().getScene()->getController(), &board.view()))
    {
        // The right-edge test counts on this width: its x positions go up to 1279 and are meant to
        // lie on the board.
        board.view().resize(1280, 720);
    }
    // The body runs before the members are destroyed, so the editor goes while the board it was
    // built on still exists. If the editor is already gone the QPointer holds null, and deleting
    // null does nothing.
    ~EditedBoard() { delete editor.data(); }

    // Inserts the whole string as one document edit without key events, so it needs no focus, and
    // one call gives one text change. The tests count commands on that basis: typing "!" is one
    // stage 1 command, however long the string.
    void type(const QString &text)
    {
        QTextCursor caret = editor->textCursor();
        caret.insertText(text);
        // textCursor() hands out a copy; setting it back leaves the editor's caret behind the
        // inserted text, where the next call goes on.
        editor->setTextCursor(caret);
    }
    // The event goes to the scene, which decides the item that receives it, and sendEvent returns
    // only after it is handled, so the result can be checked on the next line. The event carries
    // no characters, just the key code and modifiers; use type() for text.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QEvent::Type type = QEvent::KeyPress)
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(board.view().scene(), &event);
    }
    // A text box already on the board, made as a finished text gesture.
    QPointer<ItemDataText> placedText(const QString &text)
    {
        const VyoXUuid id(1, 0, 0, 501);
        // The number 7 ties the three stages of this gesture together: the begin here, then stage
        // 1 and stage 2 below with the same value. A second gesture on the same board takes
        // another number and another item id, as the test with two texts does with 8 and 502.
        board.begin(7, ItemTypeText, QPointF(200, 200), 0, 0, id);
        OperateDataDraw grow(&board.view(), OperateParams(7), 1);
        grow.setText(text);
        board.controller().executeOperate(grow);
        OperateDataDraw end(&board.view(), OperateParams(7), 2);
        end.setText(text);
        board.controller().executeOperate(end);
        // Gives null when the board has no item of this id or it is not a text, so callers verify
        // the pointer before relying on it.
        return qobject_cast<ItemDataText *>(board.controller().getItemData(id).data());
    }
    // Picks the text changes out of all recorded commands, in the order they were sent. The list
    // is built anew from the whole recording, so a later call returns the earlier changes again
    // plus the new ones; compare sizes or cut with mid() to see just what was added.
    QList<std::shared_ptr<CommandChangeText>> textChanges(const SentCommands &sent) const
    {
        QList<std::shared_ptr<CommandChangeText>> changes;
        for (const auto &command : sent.commands())
            if (const auto change = std::dynamic_pointer_cast<CommandChangeText>(command))
                changes.append(change);
        return changes;
    }

    // Must stay above the editor: members are initialised in declaration order, and the editor's
    // initialiser already uses the board's controller and view.
    TestBoard board;
    QPointer<VyoTextEdit> editor;
};

// Counts text views on the scene with a z value below 999999999. The type alone is not enough to
// tell a board text, because the prompt of an empty box is an ItemViewText as well.
int textItemCount(TestBoard &board)
{
    int count = 0;
    for (QGraphicsItem *item : board.view().scene()->items())
        count += dynamic_cast<ItemViewText *>(item) && item->zValue() < 999999999 ? 1 : 0;
    return count;
}

} // namespace

// The in-place text editor: a new text is created by its first character and
// committed at the end; an existing one is changed through one text-change
// operation; keys, paste and the placeholder behave as a text box should.
class TestTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void escapeBeforeTypingLeavesNothing();
    void newTextIsCreatedAndCommitted();
    void existingTextChangesThroughOneOperation();
    void unchangedTextSendsNothing();
    void textFromElsewhereCommitsFirst();
    void keysAndPaste();
    void placeholderStandsForTheEmptyBox();
    void startWithoutSceneChangesNothing();
    void emptiedTextIsDeletedInOnePackage();
    void pressOutsideTheBoardEndsEditing();
    void inputMethodFollowsTheCaret();
    void richPasteArrivesAsPlainText();
    void stoppedEditSendsNothingLater();
    void textMenuUnderANewBox();
    // Qt Test finds the rows by name: the slot ending in _data runs first and the slot without the
    // ending then runs once for each row. Renaming one of the pair means renaming both.
    void editedTextChangedElsewhere_data();
    void editedTextChangedElsewhere();
    void textNearTheRightEdgeStaysOnTheBoard_data();
    void textNearTheRightEdgeStaysOnTheBoard();
};

// The item is made by the first character, so a box closed before that has nothing to take back:
// no command goes out and the board's data stays empty.
void TestTextEdit::escapeBeforeTypingLeavesNothing()
{
    EditedBoard edited;
    SentCommands sent(edited.board);
    edited.editor->startEditing(QPointF(300, 300), false);
    QVERIFY(edited.editor->isEditing());
    QCOMPARE(edited.editor->scene(), edited.board.view().scene());
    edited.key(Qt::Key_Escape, Qt::NoModifier, QEvent::KeyRelease);
    QVERIFY(!edited.editor->isEditing());
    QVERIFY(!edited.editor->scene());
    QVERIFY(sent.commands().isEmpty());
    QVERIFY(edited.board.view().isEmptyData());
}

void TestTextEdit::newTextIsCreatedAndCommitted()
{
    EditedBoard edited;
    // Set before editing starts, so that the item made by the first character takes this colour
    // and size; both are read back from the item at the end.
    edited.editor->applyTextParam(TextParam(Qt::blue, 24));
    SentCommands sent(edited.board);
    edited.editor->startEditing(QPointF(300, 300), false);
    edited.type(QStringLiteral("H"));
    // Fetched while editing is still on, because terminateEdit() makes the editor let go of its
    // item. The item already exists after one character.
    const QPointer<ItemDataText> item = edited.editor->getItemData();
    QVERIFY(item);
    // The stored item stays hidden as long as the editor shows the same text over it, otherwise
    // the text would be drawn twice.
    QVERIFY(!ItemViewText::of(item)->isShown());
    edited.type(QStringLiteral("i"));
    QCOMPARE(item->getPlainText(), QStringLiteral("Hi"));
    edited.editor->terminateEdit();
    QVERIFY(!edited.editor->scene());
    QVERIFY(ItemViewText::of(item)->isShown());
    QCOMPARE(item->getLineColor(), QColor(Qt::blue));
    QCOMPARE(item->getLineWidth(), 24);
    // One draw gesture: begin, a text for each change, the end with the text.
    QList<std::shared_ptr<CommandDraw>> draws;
    for (const auto &command : sent.commands())
        if (const auto draw = std::dynamic_pointer_cast<CommandDraw>(command))
            draws.append(draw);
    // The begin, "H", "Hi" and the end make four. The check allows more, and the ones below index
    // from the back, so an additional stage in between does not break them.
    QVERIFY(draws.size() >= 4);
    QCOMPARE(draws.first()->getItemType(), int(ItemTypeText));
    QCOMPARE(draws.first()->getStage(), 0);
    QCOMPARE(draws.at(draws.size() - 2)->getText(), QByteArray("Hi"));
    QCOMPARE(draws.last()->getStage(), 2);
    // One shared id is what makes these stages a single gesture, and so a single text.
    for (const auto &draw : draws)
        QCOMPARE(draw->getId(), draws.first()->getId());
    const auto events = edited.board.events();
    QVERIFY(!events.isEmpty());
    QCOMPARE(events.last().first, 37);
    // The size reported with the event is the 24 applied before editing began.
    QCOMPARE(events.last().second.value(QStringLiteral("type_size")), QVariant(24));
}

void TestTextEdit::existingTextChangesThroughOneOperation()
{
    EditedBoard edited;
    const QPointer<ItemDataText> item = edited.placedText(QStringLiteral("Hello"));
    QVERIFY(item);
    // Starts after the text was placed, so the draw gesture that made it is not in the recording.
    SentCommands sent(edited.board);
    edited.editor->attachItem(item);
    QVERIFY(!ItemViewText::of(item)->isShown());
    QCOMPARE(edited.editor->pos(), item->pos());
    QCOMPARE(edited.editor->getItemId(), item->getId());
    edited.type(QStringLiteral("!"));
    auto changes = edited.textChanges(sent);
    // The first change sends two commands at once: a begin with the text as it was, "Hello", and a
    // stage 1 with the text as it is now, "Hello!". Attaching alone sends nothing, which is why
    // the begin has to carry the old text at this point.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0)->getStage(), 0);
    QCOMPARE(changes.at(0)->getNewText(), QByteArray("Hello"));
    QCOMPARE(changes.at(1)->getStage(), 1);
    QCOMPARE(changes.at(1)->getNewText(), QByteArray("Hello!"));
    QCOMPARE(changes.at(1)->getId(), changes.at(0)->getId());
    edited.type(QStringLiteral("?"));
    edited.editor->terminateEdit();
    changes = edited.textChanges(sent);
    // The begin, "Hello!", "Hello!?" and the end, which repeats the final text. The second change
    // adds one command, not two, since the operation is already open.
    QCOMPARE(changes.size(), 4);
    QCOMPARE(changes.last()->getStage(), 2);
    QCOMPARE(changes.last()->getNewText(), QByteArray("Hello!?"));
    QCOMPARE(changes.last()->getId(), changes.first()->getId());
    QCOMPARE(item->getPlainText(), QStringLiteral("Hello!?"));
    QVERIFY(ItemViewText::of(item)->isShown());
    QVERIFY(!edited.editor->getItemData());
}

// The begin is put off until the first change, so closing an untouched text has no operation to
// end. The check covers all commands, not just text changes.
void TestTextEdit::unchangedTextSendsNothing()
{
    EditedBoard edited;
    const QPointer<ItemDataText> item = edited.placedText(QStringLiteral("Same"));
    SentCommands sent(edited.board);
    edited.editor->attachItem(item);
    edited.editor->terminateEdit();
    QVERIFY(sent.commands().isEmpty());
    QVERIFY(ItemViewText::of(item)->isShown());
    // A null item opens nothing.
    edited.editor->attachItem(nullptr);
    QVERIFY(!edited.editor->isEditing());
}

// A remote change (or an undo) of the edited text: what was typed is sent
// as the end of its operation, and the replacement itself sends nothing.
void TestTextEdit::textFromElsewhereCommitsFirst()
{
    EditedBoard edited;
    const QPointer<ItemDataText> item = edited.placedText(QStringLiteral("ab"));
    edited.editor->attachItem(item);
    edited.type(QStringLiteral("c"));
    // The begin and the stage 1 for "abc" were sent before this point, so the recording can hold
    // only what the replacement causes.
    SentCommands sent(edited.board);
    edited.editor->setText(QStringLiteral("remote"));
    auto changes = edited.textChanges(sent);
    // Just the end of the open operation, with the typed "abc" and not the incoming "remote". If
    // the replacement were taken for typing, a further change would follow it here.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first()->getStage(), 2);
    QCOMPARE(changes.first()->getNewText(), QByteArray("abc"));
    QCOMPARE(edited.editor->toPlainText(), QStringLiteral("remote"));
    QVERIFY(edited.editor->isEditing());
    edited.editor->terminateEdit();
    // Still one: the replaced text counts as unchanged until something is typed, so closing the
    // editor has nothing to commit.
    QCOMPARE(edited.textChanges(sent).size(), 1);
}

void TestTextEdit::keysAndPaste()
{
    EditedBoard edited;
    edited.board.view().show();
    // Keyboard focus needs an active window, so the view is shown and waited for before the focus
    // check.
    QVERIFY(QTest::qWaitForWindowExposed(&edited.board.view()));
    edited.editor->startEditing(QPointF(300, 300), false);
    QVERIFY(edited.editor->hasFocus());
    edited.key(Qt::Key_Tab);
    // Tab puts in four spaces, not a tab character; the length sum below counts on these four.
    QCOMPARE(edited.editor->toPlainText(), QStringLiteral("    "));
    edited.key(Qt::Key_Return);
    QCOMPARE(edited.editor->document()->blockCount(), 2);
    // Three characters plus kPasteLimit times "x", so the clipboard holds exactly three more than
    // may be pasted.
    QString pasted = QStringLiteral("a\tb");
    pasted += QString(QStringLiteral("x")).repeated(VyoTextEdit::kPasteLimit);
    QGuiApplication::clipboard()->setText(pasted);
    edited.key(Qt::Key_V, Qt::ControlModifier);
    const QString text = edited.editor->toPlainText();
    // Before the paste there are 5 characters, four spaces and the line break. The paste is cut to
    // kPasteLimit first, leaving "a\tb" and kPasteLimit - 3 times "x"; then the tab becomes four
    // spaces, so the three leading characters grow to 6. Expanding before cutting would give a
    // shorter text and fail here.
    QCOMPARE(text.size(), 5 + VyoTextEdit::kPasteLimit - 3 + 6);
    QVERIFY(text.contains(QStringLiteral("a    b")));
    // The cut is reported to the user by one message, not silently made.
    QCOMPARE(edited.board.view().messageTips, QList<int>({1}));
    // The clipboard is shared by all tests of the process, so the long text is not left in it.
    QGuiApplication::clipboard()->clear();
    // The press of Escape does nothing; its release ends editing.
    edited.key(Qt::Key_Escape);
    QVERIFY(edited.editor->isEditing());
    edited.key(Qt::Key_Escape, Qt::NoModifier, QEvent::KeyRelease);
    QVERIFY(!edited.editor->isEditing());
    // The box held text when Escape was released, so ending keeps it as an item, unlike Escape in
    // an untouched box.
    QCOMPARE(textItemCount(edited.board), 1);
}

void TestTextEdit::placeholderStandsForTheEmptyBox()
{
    EditedBoard edited;
    QCOMPARE(edited.editor->getTextPrompt(), QStringLiteral("please input text"));
    edited.editor->setTextPrompt(QStringLiteral("type here"));
    edited.editor->applyTextParam(TextParam(Qt::blue, 24));
    edited.editor->startEditing(QPointF(300, 300), false);
    ItemViewText *shown = nullptr;
    // The prompt is an ordinary text view on the scene, separate from the editor's own document,
    // so it is looked up by its text.
    for (QGraphicsItem *item : edited.board.view().scene()->items())
        if (auto *text = dynamic_cast<ItemViewText *>(item); text && text->toPlainText() == QStringLiteral("type here"))
            shown = text;
    QVERIFY(shown);
    // The prompt keeps its own grey although blue was applied as the text colour.
    QCOMPARE(shown->getTextParam().textColor(), QColor(0x8F, 0x8F, 0x91));
    // While the box is empty its size comes from the prompt, with a margin of 1.5 on each side, so
    // a longer prompt makes a larger box.
    QCOMPARE(edited.editor->boundingRect(), shown->boundingRect().adjusted(-1.5, -1.5, 1.5, 1.5));
    const QPointF inside = edited.editor->sceneBoundingRect().center();
    QVERIFY(edited.editor->containsScenePoint(inside));
    QVERIFY(!edited.editor->containsScenePoint(inside + QPointF(0, 500)));
    // The prompt is a separate item, so it has to be moved along whenever the editor moves.
    edited.editor->setPos(edited.editor->pos() + QPointF(40, 0));
    QCOMPARE(shown->pos(), edited.editor->pos());
    edited.type(QStringLiteral("x"));
    // The pointer is read after the prompt has left the scene, so the editor must take the prompt
    // off without deleting it.
    QVERIFY(!shown->scene());
    edited.editor->terminateEdit();
    QVERIFY(!edited.editor->containsScenePoint(inside));
}

// The board has no text menu yet: a box asked to show one opens and
// commits as any other, and says so in the log.
// The text menu sits under a new box until its first character; its pick
// becomes the board's text style, its close ends the edit.
void TestTextEdit::textMenuUnderANewBox()
{
    EditedBoard edited;
    edited.editor->startEditing(QPointF(300, 300), false);
    // Without the second argument set, no menu exists at all, not even a hidden one.
    QVERIFY(!VyoTextEditTestAccess::getTextMenu(*edited.editor));
    edited.editor->terminateEdit();

    edited.editor->startEditing(QPointF(300, 300), true);
    const QPointer<VyoViewMenuText> menu = VyoTextEditTestAccess::getTextMenu(*edited.editor);
    QVERIFY(menu);
    QCOMPARE(menu->scene(), edited.board.view().scene());
    QVERIFY(menu->sceneBoundingRect().top() >= edited.editor->sceneBoundingRect().bottom());
    const QPointF onMenu = menu->sceneBoundingRect().center();
    // The menu counts as part of the edit although it lies outside the box, so a press on it must
    // not be taken for a press elsewhere that ends the editing.
    QVERIFY(edited.editor->isEditingAt(onMenu));
    QVERIFY(!edited.editor->isEditingAt(QPointF(5, 5)));

    // The menu's signal is sent by hand in place of a pick by the user.
    emit menu->clickFontChange(QColor(Qt::blue), 24);
    QCOMPARE(edited.board.view().getTextParam().textSize(), 24);
    QCOMPARE(edited.board.view().getTextParam().textColor(), QColor(Qt::blue));
    QVERIFY(edited.editor->isEditing());
    QCOMPARE(menu->getFontSize(), 24);
    // A pick leaves the menu open, so size and colour can be changed again before the first
    // character.
    QCOMPARE(menu->scene(), edited.board.view().scene());

    edited.type(QStringLiteral("x"));
    QVERIFY(!menu->scene());
    // The same point as before: once the menu is off the scene its area no longer belongs to the
    // edit.
    QVERIFY(!edited.editor->isEditingAt(onMenu));
    edited.editor->terminateEdit();
    QCOMPARE(textItemCount(edited.board), 1);

    edited.editor->startEditing(QPointF(500, 300), true);
    // The menu made for the first box is used again, including after it was taken off the scene by
    // typing.
    QCOMPARE(VyoTextEditTestAccess::getTextMenu(*edited.editor), menu);
    QVERIFY(menu->scene());
    emit menu->clickClose();
    QVERIFY(!edited.editor->isEditing());
    QVERIFY(!menu->scene());
    // The second box never got a character, so closing it through the menu adds no item to the one
    // already there.
    QCOMPARE(textItemCount(edited.board), 1);
}

// The editor gets a null controller here. Starting must then leave it fully closed, with no
// editing state, no scene and no area that counts as being edited. It is declared after the board,
// so it is destroyed first.
void TestTextEdit::startWithoutSceneChangesNothing()
{
    TestBoard board;
    VyoTextEdit editor(QPointer<VyoController>(), &board.view());
    editor.startEditing(QPointF(10, 10), true);
    QVERIFY(!editor.isEditing());
    QVERIFY(!editor.scene());
    QVERIFY(!editor.isEditingAt(QPointF(10, 10)));
}

void TestTextEdit::emptiedTextIsDeletedInOnePackage()
{
    EditedBoard edited;
    const QPointer<ItemDataText> item = edited.placedText(QStringLiteral("Hi"));
    // Copied now, since the item is expected to be gone from the board when the id is looked up.
    const VyoXUuid id = item->getId();
    SentCommands sent(edited.board);
    edited.editor->attachItem(item);
    // A cursor of its own on the editor's document empties the text in one edit, wherever the
    // editor's caret stands.
    QTextCursor all(edited.editor->document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    edited.editor->terminateEdit();
    QVERIFY(!edited.board.controller().getItemData(id));
    QList<int> types;
    for (const auto &command : sent.commands())
        types.append(command->getCommandType());
    // Change-text stages, then the delete with its package.
    QVERIFY2(types.size() >= 4, qPrintable(QString::number(types.size())));
    // Read from the back, because the number of change stages before them is left open. The delete
    // must come right before the package and carry the batch flag.
    QCOMPARE(types.mid(types.size() - 2), QList<int>({CommandTypeDelete, CommandTypePackage}));
    QVERIFY(sent.commands().at(types.size() - 2)->hasBatchFlag());
}

// The touch service reports presses anywhere on the screen: one outside the
// board ends the text being typed, one on it does not.
void TestTextEdit::pressOutsideTheBoardEndsEditing()
{
    TestBoard board;
    board.view().resize(640, 360);
    // Takes the editor that the board's input manager holds, not one made beside it as in
    // EditedBoard.
    const QPointer<VyoTextEdit> editor = board.view().getInputMngr()->getTextEdit();
    editor->startEditing(QPointF(300, 300), false);
    // The signal carries screen positions, hence mapToGlobal. On this 640 by 360 board (20, 20) is
    // inside, although away from the box at (300, 300), while (-40, 700) below is outside on both
    // axes.
    emit VyoTouch::instance()->mousePressed(nullptr, board.view().mapToGlobal(QPoint(20, 20)), false);
    QVERIFY(editor->isEditing());
    emit VyoTouch::instance()->mousePressed(nullptr, board.view().mapToGlobal(QPoint(-40, 700)), false);
    QVERIFY(!editor->isEditing());
}

void TestTextEdit::inputMethodFollowsTheCaret()
{
    EditedBoard edited;
    edited.board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&edited.board.view()));
    edited.editor->startEditing(QPointF(300, 300), false);
    // Counts the requests to place the input window. It is cleared before both queries that are
    // checked, since typing and closing may have sent some already.
    QSignalSpy placed(edited.editor.data(), &VyoTextEdit::needCallImCursorRectangle);
    const QRectF first = edited.editor->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    QCOMPARE(first.size(), QSizeF(1, 18));
    edited.key(Qt::Key_Tab);
    const QRectF tabbed = edited.editor->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    QVERIFY(tabbed.x() > first.x());
    // The four spaces move the caret right within the line; only Return may change the height.
    QCOMPARE(tabbed.y(), first.y());
    edited.key(Qt::Key_Return);
    const QRectF second = edited.editor->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    // At a line's start the rule measures the line break as one space.
    QVERIFY(second.x() < tabbed.x());
    // Return moves the caret down by exactly one line height of the board's font, not by the
    // spacing the document would choose on its own.
    QCOMPARE(second.y(), first.y() + edited.editor->getTextFont().lineHeight());
    QVERIFY(edited.editor->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhMultiLine);

    // An enabled query places the window again once Qt's own handling is done.
    placed.clear();
    QVERIFY(edited.editor->inputMethodQuery(Qt::ImEnabled).toBool());
    QCOMPARE(placed.size(), 1);
    edited.editor->terminateEdit();
    placed.clear();
    QVERIFY(!edited.editor->inputMethodQuery(Qt::ImEnabled).toBool());
    // A query on a closed editor reports the input method as off and must not ask for the window
    // again.
    QVERIFY(placed.isEmpty());
}

void TestTextEdit::richPasteArrivesAsPlainText()
{
    EditedBoard edited;
    edited.board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&edited.board.view()));
    edited.editor->startEditing(QPointF(300, 300), false);
    auto *mime = new QMimeData;
    // The two formats differ on purpose: only the plain one ends in the control character. Finding
    // it in the editor proves which format was taken, and that the character passes through
    // unchanged.
    mime->setHtml(QStringLiteral("<b>bold</b><img src=\"x.png\">"));
    mime->setText(QStringLiteral("bold\u0001"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    edited.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edited.editor->toPlainText(), QStringLiteral("bold\u0001"));
    QVERIFY(!edited.editor->document()->toHtml().contains(QStringLiteral("<b>")));
    QVERIFY(!edited.editor->document()->toHtml().contains(QStringLiteral("x.png")));
    QGuiApplication::clipboard()->clear();
    edited.editor->terminateEdit();
}

void TestTextEdit::stoppedEditSendsNothingLater()
{
    EditedBoard edited;
    const QPointer<ItemDataText> first = edited.placedText(QStringLiteral("one"));
    const VyoXUuid otherId(1, 0, 0, 502);
    edited.board.begin(8, ItemTypeText, QPointF(200, 400), 0, 0, otherId);
    // Stage 1 brings the text and stage 2 ends the gesture, the same steps placedText() takes for
    // the first text.
    for (int stage = 1; stage <= 2; ++stage) {
        OperateDataDraw grow(&edited.board.view(), OperateParams(8), stage);
        grow.setText(QStringLiteral("two"));
        edited.board.controller().executeOperate(grow);
    }
    const QPointer<ItemDataText> second = qobject_cast<ItemDataText *>(edited.board.controller().getItemData(otherId).data());
    QVERIFY(first && second);
    SentCommands sent(edited.board);
    edited.editor->attachItem(first);
    edited.type(QStringLiteral("!"));
    // Leaves the edit with an operation open and "one!" typed. What is left of it must not reach
    // the next edit.
    edited.editor->stopEditing();
    const int sentBefore = edited.textChanges(sent).size();
    edited.editor->attachItem(second);
    edited.type(QStringLiteral("?"));
    edited.editor->terminateEdit();
    // Drops what the first edit sent, so the loop looks at the second edit alone.
    const auto changes = edited.textChanges(sent).mid(sentBefore);
    QVERIFY(!changes.isEmpty());
    // The recording's first change belongs to the first text's operation. A change with that id
    // here would write the second text's typing into the first one's operation.
    for (const auto &change : changes)
        QVERIFY(change->getId() != edited.textChanges(sent).first()->getId());
    QCOMPARE(second->getPlainText(), QStringLiteral("two?"));
}

namespace {

// A command of another board about the edited text, as it arrives.
template <typename Command>
std::shared_ptr<Command> elsewhereCommand(int type, int stage = 0)
{
    // The type number and the template argument must name the same command: the cast gives null
    // otherwise, and the result is used at once. All commands made here share one id, which is
    // what joins a begin and its end into one operation.
    auto command = std::dynamic_pointer_cast<Command>(
        CommandBase::createCommand(QStringLiteral("board"), type, VyoXUuid(2, 0, 0, 900)));
    command->setStage(stage);
    return command;
}

// Builds the commands for one row of the test below. A remote change and a move need a begin and
// an end, a lock and a delete are single commands. An event without a case gives an empty list;
// undo is such a one and is run on the controller instead.
QList<std::shared_ptr<CommandBase>> elsewhereCommands(const QString &event, const VyoXUuid &target,
                                                     const QPointF &at)
{
    if (event == "remote change") {
        // The begin carries "ab", the text before either side changed it, and the end carries the
        // replacement.
        auto begin = elsewhereCommand<CommandChangeText>(CommandTypeChangeText);
        begin->setTargetId(target);
        begin->setText(QStringLiteral("ab"));
        auto end = elsewhereCommand<CommandChangeText>(CommandTypeChangeText, 2);
        end->setTargetId(target);
        end->setText(QStringLiteral("remote"));
        end->setOption(1);
        return {begin, end};
    }
    if (event == "locked") {
        auto lock = elsewhereCommand<CommandChangeLockOrUnlock>(CommandTypeChangeLockOrUnlock);
        lock->addItemState(target, BaseItemData::LockAll);
        return {lock};
    }
    if (event == "moved") {
        auto begin = elsewhereCommand<CommandMove>(CommandTypeMove);
        begin->initMoves({{target, at}});
        auto end = elsewhereCommand<CommandMove>(CommandTypeMove, 2);
        end->initMoves({{target, at}});
        // The moves name the starting position and the offset is added to it, so the item ends at
        // start + (50, 60).
        end->setOffset(50, 60);
        return {begin, end};
    }
    if (event == "deleted") {
        auto gone = elsewhereCommand<CommandDelete>(CommandTypeDelete);
        gone->setItems({target}, false);
        return {gone};
    }
    return {};
}

} // namespace

void TestTextEdit::editedTextChangedElsewhere_data()
{
    QTest::addColumn<QString>("event");
    // Text changes sent after the event, as "stage:text".
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("editing");
    // The text on the board afterwards; empty when it is gone.
    QTest::addColumn<QString>("text");
    // "2:abc" is the end of the typed operation. The incoming text then replaces it on the board
    // and in the editor, which stays open.
    QTest::newRow("remote change") << "remote change" << QStringList{"2:abc"} << true << "remote";
    // Undo takes the history's last step, here the text's own gesture; the
    // typed change, still on its way, is finished rather than left open.
    QTest::newRow("undo") << "undo" << QStringList{"2:abc"} << false << "";
    // A lock or a move commits the typed text and closes the editor, leaving "abc" on the board.
    QTest::newRow("locked") << "locked" << QStringList{"2:abc"} << false << "abc";
    QTest::newRow("moved") << "moved" << QStringList{"2:abc"} << false << "abc";
    // With the item gone there is nothing to commit to, so the open operation gets no end.
    QTest::newRow("deleted") << "deleted" << QStringList{} << false << "";
}

// Typed "c" into "ab", then something else happens to the same text: what
// was typed is kept as its own step (unless the text is gone) and editing
// follows the item.
void TestTextEdit::editedTextChangedElsewhere()
{
    QFETCH(QString, event);
    QFETCH(QStringList, sent);
    QFETCH(bool, editing);
    QFETCH(QString, text);
    EditedBoard edited;
    // The board's own editor, the one its commands look for.
    delete edited.editor.data();
    // From here on type() and the destructor work on the input manager's editor.
    edited.editor = edited.board.view().getInputMngr()->getTextEdit();
    const QPointer<ItemDataText> item = edited.placedText(QStringLiteral("ab"));
    QVERIFY(item);
    const QPointF start = item->pos();
    // The text's own gesture has come back and is a step of the history.
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(edited.board.controller());
    // The history is filled later, not by the call that places the text, so the test waits for it.
    // Without this step undo would have nothing to take back.
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds().size(), 1, TestSuite::guardMs(5000));
    edited.editor->attachItem(item);
    edited.type(QStringLiteral("c"));
    // Set up after typing, so the begin and the stage 1 of "abc" are not in the expected lists.
    SentCommands commands(edited.board);
    if (event == "undo")
        edited.board.controller().undo();
    else
        edited.board.controller().onHandleRemoteCommand(elsewhereCommands(event, item->getId(), start), false);

    QStringList changes;
    for (const auto &change : edited.textChanges(commands))
        changes.append(QStringLiteral("%1:%2").arg(change->getStage()).arg(QString::fromUtf8(change->getNewText())));
    QCOMPARE(changes, sent);
    QCOMPARE(edited.editor->isEditing(), editing);
    const auto *onBoard = qobject_cast<ItemDataText *>(edited.board.controller().getItemData(item->getId()).data());
    // A missing item reads as an empty string, which is how the rows write a text that is gone.
    QCOMPARE(onBoard ? onBoard->getPlainText() : QString(), text);
    if (editing) {
        QCOMPARE(edited.editor->toPlainText(), text);
        // The replacement is not sent again when editing ends.
        edited.editor->terminateEdit();
        QCOMPARE(edited.textChanges(commands).size(), sent.size());
        QVERIFY(ItemViewText::of(item)->isShown());
    } else if (onBoard) {
        QVERIFY(ItemViewText::of(item)->isShown());
        QVERIFY(!edited.editor->scene());
    }
    if (event == "moved")
        QCOMPARE(item->pos(), start + QPointF(50, 60));
    if (event == "locked")
        QVERIFY(item->isLocked());
}

void TestTextEdit::textNearTheRightEdgeStaysOnTheBoard_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    const QString sentence = QStringLiteral("Text near the right edge of the board");
    QTest::newRow("far from the edge, short") << 100.0 << QStringLiteral("short");
    // The 37 characters and a space, six times, make 228 characters, too long for one line. The
    // trailing space also has to survive saving and loading.
    QTest::newRow("far from the edge, long") << 100.0 << (sentence + QLatin1Char(' ')).repeated(6);
    QTest::newRow("near the edge") << 1100.0 << sentence;
    QTest::newRow("at the edge") << 1279.0 << sentence;
    // No space to wrap at, and 30 units of board to the right of the press.
    QTest::newRow("one long word at the edge") << 1250.0 << QStringLiteral("Donaudampfschifffahrtsgesellschaft");
}

// A text typed near the board's right edge wraps there instead of running
// off it, in the editor, as the stored item and after a save and a load; a
// text that fits keeps its natural width.
void TestTextEdit::textNearTheRightEdgeStaysOnTheBoard()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    EditedBoard edited;
    const QRectF board = edited.board.view().sceneRect();
    // Checks left and right only, with 2 units of slack on either side, enough for the 1.5 by
    // which a text's rectangle is grown.
    const auto inside = [&board](const QRectF &shown) {
        return shown.left() >= board.left() - 2 && shown.right() <= board.right() + 2;
    };
    edited.editor->startEditing(QPointF(x, 300), false);
    // The empty box with its prompt fits too, and the press that opened it
    // lies on it: a press beside the box would end the editing.
    QVERIFY2(inside(edited.editor->sceneBoundingRect()), qPrintable(QStringLiteral("prompt %1").arg(
                                                               edited.editor->sceneBoundingRect().right())));
    // For a press at 1279 both can hold only if the box opens to the left of the press and still
    // covers it.
    QVERIFY(edited.board.view().scene()->items(QPointF(x, 300)).contains(edited.editor.data()));
    edited.type(text);
    QVERIFY2(inside(edited.editor->sceneBoundingRect()), qPrintable(QStringLiteral("editor %1").arg(
                                                               edited.editor->sceneBoundingRect().right())));
    // Taken before terminateEdit(), after which the editor no longer knows the item.
    const QPointer<ItemDataText> item = edited.editor->getItemData();
    QVERIFY(item);
    edited.editor->terminateEdit();
    QGraphicsItem *shown = item->getGraphicsItem();
    QVERIFY2(inside(shown->sceneBoundingRect()), qPrintable(QString::number(shown->sceneBoundingRect().right())));
    // Wrapping must not stretch a short text to the space available.
    if (text == QLatin1String("short"))
        QVERIFY(shown->sceneBoundingRect().width() < 200);

    QByteArray bytes;
    QVERIFY(edited.board.view().write(bytes, ShapeSaveFile, false));
    TestBoard again;
    // Positions and widths are stored as fractions of the board's size, so the second board gets
    // the same size to make the edges comparable.
    again.view().resize(1280, 720);
    QVERIFY(again.readInline(bytes));
    QPainterPath everything;
    // A path over the whole board picks up whatever was loaded; the text must be the only item.
    everything.addRect(board);
    const QVector<QPointer<BaseItemData>> loaded = again.dataMngr().getItemsForPdf(everything);
    QCOMPARE(loaded.size(), 1);
    QVERIFY(inside(loaded.first()->getGraphicsItem()->sceneBoundingRect()));
    QCOMPARE(qobject_cast<ItemDataText *>(loaded.first().data())->getPlainText(), text);
}

OCUVI_TEST_CLASS(TestTextEdit)
#include "tst_textedit.moc"
