/*
 * Drives ContextEditWidget through its real controls and checks that the text box, the script
 * rows, the list in memory and the files on disk agree after each action. A test builds a fixture,
 * may write an index and script files, then makes a store and an editor on it. EditorParts finds
 * the controls, and PrompterEditorTestAccess reads the editor's inner list and current row. Edits
 * reach the disk without a save step, so the files can be read straight after a key click.
 */
#include "studiodesk/teleprompter/tests/PrompterEditorTestAccess.h"
#include "studiodesk/teleprompter/tests/PrompterFixture.h"

#include "studiodesk/teleprompter/ContextEditWidget.h"
#include "studiodesk/teleprompter/PrompterItem.h"

#include "studiodesk/MoreOperationWindow.h"
#include "TestSuite.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/SingleOperationWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

namespace {

// The editor's controls, found by their object names.
struct EditorParts
{
    // findChild gives null for a name that no longer matches, so renaming a control in the editor
    // breaks these tests at its first use. The pointers belong to the editor and must not be used
    // after it is gone.
    explicit EditorParts(ContextEditWidget &editor)
        : title(editor.findChild<QLineEdit *>(QStringLiteral("telepromptertitleedit")))
        , text(editor.findChild<QPlainTextEdit *>(QStringLiteral("telepromptercontextedit")))
        , start(editor.findChild<QPushButton *>(QStringLiteral("teleprompterstartbtn")))
        , add(editor.findChild<QPushButton *>(QStringLiteral("teleprompteraddbtn")))
        , counter(editor.findChild<QWidget *>(QStringLiteral("telepromptertipwid")))
        , count(editor.findChild<QLabel *>(QStringLiteral("telepromptercountlabel")))
    {
    }

    QLineEdit *title;
    QPlainTextEdit *text;
    QPushButton *start;
    QPushButton *add;
    QWidget *counter;
    QLabel *count;
};

// Takes the first push button found in the row, so a second one added to PrompterItem would need a
// name here.
QPushButton *moreButton(PrompterItem *row)
{
    return row->findChild<QPushButton *>();
}

// Offers deletion through the row's more button and picks "Delete".
void deleteRow(ContextEditWidget &editor, PrompterItem *row)
{
    // The menu is looked up only after this click because it is the click that brings it up. A
    // failed QVERIFY leaves just this helper, so the calling test goes on to its own checks.
    QTest::mouseClick(moreButton(row), Qt::LeftButton);
    auto *menu = editor.findChild<MoreOperationWindow *>();
    QVERIFY(menu);
    QTest::mouseClick(menu->operation(SingleOperationWidget::ScriptDelete), Qt::LeftButton);
}

QString fileOf(const ContextEditWidget &editor, int index)
{
    return PrompterEditorTestAccess::prompterList(editor).at(index).saveFile;
}

} // namespace

class TestPrompterEditor : public QObject
{
    Q_OBJECT

private slots:
    void firstOpeningAndTyping();
    void pasteCutBeforeCursor();
    void counterFromNinetyPercent_data();
    void counterFromNinetyPercent();
    void blankTitleAndEnter();
    void scriptLimit();
    void deletion_data();
    void deletion();
    void longFileCutAndSavedBack();
    void foreignBytesKeptUntilEdited();
    void rowLooks();
};

void TestPrompterEditor::firstOpeningAndTyping()
{
    // Declared first and therefore destroyed last, after the editor and the store that work on its
    // files.
    PrompterFixture fixture;
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    // No index was written, yet the editor opens with one row: it makes an empty script itself.
    QCOMPARE(editor.rows().size(), 1);
    PrompterItem *row = editor.rows().first();
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("untitled script"));
    QVERIFY(row->findChild<QLabel *>(QStringLiteral("briefLabel"))->text().isEmpty());
    // The only script cannot be deleted, so its more button stays hidden.
    QVERIFY(moreButton(row)->isHidden());
    QVERIFY(!parts.start->isEnabled());
    const QString file = fileOf(editor, 0);
    QVERIFY(QFileInfo(file).fileName().contains(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}\\.\\d{3}\\.txt$"))));
    QCOMPARE(QFileInfo(file).size(), 0);
    QVERIFY(QUuid(PrompterEditorTestAccess::prompterList(editor).first().prompterID).version() == QUuid::Random);

    // One key must reach five places: the start button, the counter, the script file, the row's
    // brief and the stored index.
    QTest::keyClicks(parts.text, QStringLiteral("a"));
    QVERIFY(parts.start->isEnabled());
    QCOMPARE(parts.count->text(), QStringLiteral("1/"));
    QCOMPARE(PrompterFixture::read(file), QByteArray("a"));
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("briefLabel"))->text(), QStringLiteral("a"));
    QCOMPARE(fixture.loadedStore()->getPrompterList().first().contextbref, QStringLiteral("a"));

    // Trailing blanks wait for a visible character.
    QTest::keyClicks(parts.text, QStringLiteral("  "));
    QTest::keyClick(parts.text, Qt::Key_Return);
    // The file still holds one byte although the box now holds "a", two blanks and a line break.
    QCOMPARE(PrompterFixture::read(file), QByteArray("a"));
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).first().contextbref, QStringLiteral("a"));
    QTest::keyClicks(parts.text, QStringLiteral("b"));
    // The visible character brings the held-back blanks along, so nothing typed is lost.
    QCOMPARE(PrompterFixture::read(file), QByteArray("a  \nb"));
}

void TestPrompterEditor::pasteCutBeforeCursor()
{
    PrompterFixture fixture;
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    // Ten characters short of the 20000 limit, so only half of the twenty pasted below can fit.
    parts.text->setPlainText(QString(19990, QLatin1Char('x')));
    QTextCursor cursor = parts.text->textCursor();
    cursor.setPosition(100);
    parts.text->setTextCursor(cursor);
    parts.text->insertPlainText(QStringLiteral("0123456789ABCDEFGHIJ"));
    // The cut falls on the end of the pasted text, not on the end of the script: 100 + 10 + 19890
    // = 20000, and "ABCDEFGHIJ" is dropped.
    const QString expected = QString(100, QLatin1Char('x')) + QStringLiteral("0123456789") + QString(19890, 'x');
    QCOMPARE(parts.text->toPlainText(), expected);
    // The cursor stands behind the ten characters that were kept, 100 + 10, so typing would go on
    // where the paste ended.
    QCOMPARE(parts.text->textCursor().position(), 110);
    QCOMPARE(PrompterFixture::read(fileOf(editor, 0)), expected.toUtf8());
}

void TestPrompterEditor::counterFromNinetyPercent_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("shown");
    // Ninety percent of 20000 is 18000, so this is the longest text that still hides the counter.
    QTest::newRow("17999") << 17999 << false;
    QTest::newRow("18000") << 18000 << true;
    QTest::newRow("20000") << 20000 << true;
}

void TestPrompterEditor::counterFromNinetyPercent()
{
    QFETCH(int, length);
    QFETCH(bool, shown);
    PrompterFixture fixture;
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    parts.text->setPlainText(QString(length, QLatin1Char('y')));
    // The editor is never shown here, which makes isVisible() false for its children in any case;
    // isHidden() reports the counter's own state.
    QCOMPARE(!parts.counter->isHidden(), shown);
    // The number is kept up to date even while the counter is hidden.
    QCOMPARE(parts.count->text(), QStringLiteral("%1/").arg(length));
}

void TestPrompterEditor::blankTitleAndEnter()
{
    PrompterFixture fixture;
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    editor.show();
    editor.activateWindow();
    // hasFocus() is true only in the active window, so the focus check below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    parts.title->setFocus();
    QTest::keyClicks(parts.title, QStringLiteral("     "));
    // Blanks alone do not count as a title: the stored one stays empty and the row falls back to
    // its placeholder.
    QVERIFY(PrompterEditorTestAccess::prompterList(editor).first().prompterTitle.isEmpty());
    QCOMPARE(editor.rows().first()->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("untitled script"));
    QTest::keyClick(parts.title, Qt::Key_Return);
    QTRY_VERIFY(parts.text->hasFocus());

    // Set from code rather than typed, so the limit of 48 has to hold for that way in as well.
    parts.title->setText(QString(60, QLatin1Char('T')));
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).first().prompterTitle, QString(48, QLatin1Char('T')));
}

void TestPrompterEditor::scriptLimit()
{
    PrompterFixture fixture;
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    // The spy starts after the editor has made its first script, which is why twenty scripts give
    // only nineteen events.
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // Counts from 1 because one script exists already.
    for (int i = 1; i < ContextEditWidget::kScriptLimit; ++i)
        QTest::mouseClick(parts.add, Qt::LeftButton);
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).size(), 20);
    QVERIFY(!parts.add->isEnabled());
    // Twenty scripts made at once still get a file each.
    QSet<QString> files;
    for (const PrompterInfo &info : PrompterEditorTestAccess::prompterList(editor))
        files.insert(info.saveFile);
    QCOMPARE(files.size(), 20);
    QCOMPARE(PrompterEditorTestAccess::currentItem(editor), editor.rows().first());
    QCOMPARE(events.count(), 19);
    // The second argument of trackSignal carries the event's parameters.
    QCOMPARE(events.first().at(1).value<EVENTPARAMS>().value(QStringLiteral("operation_type")).toString(),
             QStringLiteral("newscript"));
    deleteRow(editor, editor.rows().at(3));
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).size(), 19);
    // Falling below the limit by one is enough to allow adding again.
    QVERIFY(parts.add->isEnabled());
}

void TestPrompterEditor::deletion_data()
{
    QTest::addColumn<int>("scripts");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("currentAfter");   // index among the scripts before the deletion
    // The current script survives and must stay current. Its place in the list may shift once a
    // script before it goes, so the test compares IDs and not indexes.
    QTest::newRow("second of three, third current") << 3 << 2 << 1 << 2;
    // With nothing after it, the script before takes over: 2 -> 1.
    QTest::newRow("current last") << 3 << 2 << 2 << 1;
    // With nothing before it, the script that followed takes over: 0 -> 1.
    QTest::newRow("current first") << 3 << 0 << 0 << 1;
    QTest::newRow("the only script") << 1 << 0 << 0 << 0;
}

void TestPrompterEditor::deletion()
{
    QFETCH(int, scripts);
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(int, currentAfter);
    PrompterFixture fixture;
    QJsonArray entries;
    // Each text ends in its own number, so the last check can tell whose file was typed into.
    for (int i = 0; i < scripts; ++i)
        entries.append(fixture.script(QStringLiteral("s%1.txt").arg(i), QByteArray("text ") + QByteArray::number(i)));
    fixture.writeIndex(entries);
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    // A copy from before the deletion: the removed script's path and all IDs are still needed
    // afterwards.
    const PrompterList before = PrompterEditorTestAccess::prompterList(editor);
    editor.slot_selectedItemChanged(before.at(current).prompterID);
    QTest::mouseClick(moreButton(editor.rows().at(deleted)), Qt::LeftButton);
    // Clicking the only script's more button must offer no menu and leave the list alone.
    if (scripts == 1) {
        QVERIFY(!editor.findChild<MoreOperationWindow *>());
        QCOMPARE(PrompterEditorTestAccess::prompterList(editor).size(), 1);
        return;
    }
    deleteRow(editor, editor.rows().at(deleted));
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).size(), scripts - 1);
    QVERIFY(!QFileInfo::exists(before.at(deleted).saveFile));
    QCOMPARE(PrompterEditorTestAccess::currentItem(editor)->getID(), before.at(currentAfter).prompterID);
    // The current row and currentIndex() are tracked apart, so both must point at the same script
    // after the list has shrunk.
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).at(editor.currentIndex()).prompterID, before.at(currentAfter).prompterID);
    QCOMPARE(fixture.loadedStore()->getPrompterList().size(), scripts - 1);
    // Typing goes on into the current script's file.
    EditorParts parts(editor);
    // The key goes in at the cursor, and the expected bytes have the mark at the end: "text 2!"
    // when script 2 is current.
    parts.text->moveCursor(QTextCursor::End);
    QTest::keyClicks(parts.text, QStringLiteral("!"));
    QCOMPARE(PrompterFixture::read(before.at(currentAfter).saveFile),
             QByteArray("text ") + QByteArray::number(currentAfter) + '!');
}

void TestPrompterEditor::longFileCutAndSavedBack()
{
    PrompterFixture fixture;
    const QByteArray longText(25000, 'w');
    fixture.writeIndex({fixture.script(QStringLiteral("long.txt"), longText)});
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    QCOMPARE(parts.text->toPlainText(), QString(20000, QLatin1Char('w')));
    // Opening alone writes the cut text back, so the last 5000 characters are gone from the disk
    // without a key being pressed. The text is ASCII, so characters and bytes count the same.
    QCOMPARE(PrompterFixture::read(fileOf(editor, 0)), longText.left(20000));
}

// A script another program wrote in another encoding is shown, and only
// written over once the user types into it.
void TestPrompterEditor::foreignBytesKeptUntilEdited()
{
    PrompterFixture fixture;
    // The literal is split because the e after \xdf would otherwise be read as another hex digit.
    const QByteArray latin1("Gr\xfc\xdf" "e aus K\xf6ln");
    fixture.writeIndex({fixture.script(QStringLiteral("latin.txt"), latin1)});
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    EditorParts parts(editor);
    // Only the letters before the first byte that is not valid UTF-8 are compared.
    QVERIFY(parts.text->toPlainText().startsWith(QStringLiteral("Gr")));
    QCOMPARE(PrompterFixture::read(fileOf(editor, 0)), latin1);
    parts.text->moveCursor(QTextCursor::End);
    QTest::keyClicks(parts.text, QStringLiteral("!"));
    // The edit saves the text as shown: the byte f6 had become U+FFFD, which is ef bf bd in UTF-8,
    // so the original letter is lost from here on.
    QVERIFY(PrompterFixture::read(fileOf(editor, 0)).endsWith("K\xef\xbf\xbdln!"));
}

void TestPrompterEditor::rowLooks()
{
    PrompterItem row;
    QSignalSpy selected(&row, &PrompterItem::sig_selectItemByID);
    row.setID(QStringLiteral("{r}"));
    row.setBrief(QStringLiteral("first line\nsecond line"));
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("briefLabel"))->text(), QStringLiteral("first line"));
    // Forty-eight wide characters, as many as the editor allows in a title, do not fit the label,
    // so it must end in an ellipsis.
    row.setTitle(QString(48, QChar(0x6587)));
    QVERIFY(row.findChild<QLabel *>(QStringLiteral("titleLabel"))->text().endsWith(QChar(0x2026)));
    // Enter and Leave are sent by hand so that the result does not depend on where the pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&row, &enter);
    QVERIFY(row.styleSheet().contains(QStringLiteral("#F5F6F7;}")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    QVERIFY(row.styleSheet().contains(QStringLiteral("background:#FFFFFF")));
    QTest::mouseClick(&row, Qt::LeftButton);
    QApplication::sendEvent(&row, &enter);
    // The selected colour wins over the hover colour although the pointer has just entered again.
    QVERIFY(row.styleSheet().contains(QStringLiteral("background:#D7E7FC")));
    QTest::mouseClick(&row, Qt::LeftButton);
    // A click on a row that is already selected still sends the signal.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last().at(0).toString(), QStringLiteral("{r}"));
}

OCUVI_TEST_CLASS(TestPrompterEditor)
#include "tst_prompteditor.moc"
