/*
 * Checks how the prompter store reads and saves its script index, and how the editor treats
 * entries whose files are not the store's own. A test puts files or an index into the fixture's
 * folder, opens a store or an editor on it, and compares the list in memory with what is on disk.
 * Where a save is checked by its entries, a second store loads them again, so the compared values
 * have passed through the file.
 */
#include "studiodesk/teleprompter/tests/PrompterEditorTestAccess.h"
#include "studiodesk/teleprompter/tests/PrompterFixture.h"

#include "studiodesk/teleprompter/ContextEditWidget.h"
#include "studiodesk/teleprompter/PrompterItem.h"
#include "studiodesk/teleprompter/PrompterManager.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// The members are ID, title, brief and file. The second script has no title and a line break in
// its brief, and the third has no brief, so a round trip also covers empty and escaped strings.
const PrompterInfo kScriptA{QStringLiteral("{a}"), QStringLiteral("One"), QStringLiteral("first"),
                            QStringLiteral("/x/a.txt")};
const PrompterInfo kScriptB{QStringLiteral("{b}"), QString(), QStringLiteral("line\nnext"), QStringLiteral("/x/b.txt")};
const PrompterInfo kScriptC{QStringLiteral("{c}"), QStringLiteral("Drei"), QString(), QStringLiteral("/x/c.txt")};

// Order counts, and the sizes are compared first so that expected.at(i) stays in range. A null and
// an empty QString compare equal, so a null title matches the empty one read back.
bool sameEntries(const PrompterList &list, const PrompterList &expected)
{
    if (list.size() != expected.size())
        return false;
    for (int i = 0; i < list.size(); ++i) {
        const PrompterInfo &a = list.at(i);
        const PrompterInfo &b = expected.at(i);
        if (a.prompterID != b.prompterID || a.prompterTitle != b.prompterTitle || a.contextbref != b.contextbref
            || a.saveFile != b.saveFile)
            return false;
    }
    return true;
}

} // namespace

class TestPrompterStore : public QObject
{
    Q_OBJECT

private slots:
    void loadsWhatTheIndexHolds_data();
    void loadsWhatTheIndexHolds();
    void roundTripKeepsOrderAndLayout();
    void emptyListTruncatesIndex();
    void foreignScriptFilesNeverTouched_data();
    void foreignScriptFilesNeverTouched();
    void missingFolderWritesNothing();
    void stoppedSaveKeepsOldIndex();
};

void TestPrompterStore::loadsWhatTheIndexHolds_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("firstBrief");
    QTest::addColumn<QString>("logLine");
    // A null array means that no file is written. The last row's QByteArray("") is empty but not
    // null, so it writes a file of zero bytes.
    QTest::newRow("no index") << QByteArray() << 0 << QString() << QString();
    // Of the three members only the object becomes an entry; the number and the text are passed
    // over, which leaves 1.
    QTest::newRow("mixed list")
        << QByteArray(R"({"prompterlist":[3,"text",{"prompterID":"{x}","contextbref":"hi","saveFile":"/f"}]})") << 1
        << QStringLiteral("hi") << QString();
    QTest::newRow("missing brief") << QByteArray(R"({"prompterlist":[{"prompterID":"{x}","prompterTitle":"T"}]})")
                                   << 1 << QString() << QString();
    // A member of the wrong type does not drop the entry: the brief [1] is no string and reads as
    // empty.
    QTest::newRow("non-string members") << QByteArray(R"({"prompterlist":[{"prompterID":7,"contextbref":[1]}]})")
                                        << 1 << QString() << QString();
    QTest::newRow("list not an array") << QByteArray(R"({"prompterlist":{"a":1}})") << 0 << QString() << QString();
    QTest::newRow("not json") << QByteArray("prompter?") << 0 << QString() << QStringLiteral("parse json error");
    QTest::newRow("zero bytes") << QByteArray("") << 0 << QString() << QStringLiteral("parse json error");
}

void TestPrompterStore::loadsWhatTheIndexHolds()
{
    QFETCH(QByteArray, index);
    QFETCH(int, entries);
    QFETCH(QString, firstBrief);
    QFETCH(QString, logLine);
    PrompterFixture fixture;
    if (!index.isNull())
        PrompterFixture::write(fixture.indexPath(), index);
    // Capture has to start before the load, as that is when a parse error is logged.
    MessageCapture log;
    const auto store = fixture.loadedStore();
    QCOMPARE(store->getPrompterDir(), fixture.folder());
    QCOMPARE(store->getPrompterList().size(), entries);
    if (entries > 0)
        QCOMPARE(store->getPrompterList().first().contextbref, firstBrief);
    if (!logLine.isEmpty())
        QCOMPARE(log.count(logLine), 1);
}

void TestPrompterStore::roundTripKeepsOrderAndLayout()
{
    PrompterFixture fixture;
    const auto store = fixture.loadedStore();
    store->setPrompterList({kScriptA, kScriptB, kScriptC});
    // A new store reads the same folder, so the comparison cannot be met from the first store's
    // memory.
    QVERIFY(sameEntries(fixture.loadedStore()->getPrompterList(), {kScriptA, kScriptB, kScriptC}));
    // Indented, members in sorted order.
    const QByteArray text = PrompterFixture::read(fixture.indexPath());
    QVERIFY(text.contains("\n    \"prompterlist\": ["));
    const int brief = text.indexOf("\"contextbref\"");
    // indexOf() gives -1 for a missing key, which would also be less than the other position, so
    // it must be above 0 as well.
    QVERIFY(brief > 0 && brief < text.indexOf("\"prompterID\""));
    QVERIFY(text.indexOf("\"prompterTitle\"") < text.indexOf("\"saveFile\""));
}

void TestPrompterStore::emptyListTruncatesIndex()
{
    PrompterFixture fixture;
    const auto store = fixture.loadedStore();
    store->setPrompterList({kScriptA, kScriptB, kScriptC});
    store->setPrompterList({});
    // An empty list is saved as zero bytes and not as an empty array. Loading that gives no
    // entries and one parse error in the log, as in the zero bytes row above.
    QCOMPARE(QFileInfo(fixture.indexPath()).size(), 0);
    MessageCapture log;
    QVERIFY(fixture.loadedStore()->getPrompterList().isEmpty());
    QCOMPARE(log.count(QStringLiteral("parse json error")), 1);
}

// An index entry naming a file the store does not own keeps its row, but
// the file is never read, written nor recreated, and the edit shows nothing.
void TestPrompterStore::foreignScriptFilesNeverTouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("outside the folder") << QStringLiteral("outside");
    QTest::newRow("a link") << QStringLiteral("link");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
}

void TestPrompterStore::foreignScriptFilesNeverTouched()
{
    QFETCH(QString, kind);
    PrompterFixture fixture;
    const QString outside = fixture.homePath() + QStringLiteral("/private.txt");
    PrompterFixture::write(outside, "private words");
    // A usable script stands first in the index, so the editor opens on it and has a text that
    // must vanish when the foreign row is chosen.
    const QJsonObject own = fixture.script(QStringLiteral("own.txt"), "own text");
    const QString inFolder = fixture.folder() + QStringLiteral("/foreign.txt");
    // The outside row keeps this path. The other rows switch target to a path in the folder, most
    // of them inside the call that creates something there.
    QString target = outside;
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(outside, target = inFolder));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(target = inFolder));
    else if (kind == QLatin1String("missing"))
        target = inFolder;
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(target = inFolder).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target = inFolder));
    // Copied from the usable entry, so the foreign row starts with the brief "own text", which it
    // must keep while its file is refused.
    QJsonObject foreign = own;
    foreign[QStringLiteral("prompterID")] = QStringLiteral("{foreign}");
    foreign[QStringLiteral("prompterTitle")] = QStringLiteral("Foreign");
    foreign[QStringLiteral("saveFile")] = target;
    fixture.writeIndex({own, foreign});

    QVERIFY(!fixture.loadedStore()->isUsableScriptFile(target));
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    auto *edit = editor.findChild<QPlainTextEdit *>(QStringLiteral("telepromptercontextedit"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("own text"));
    editor.slot_selectedItemChanged(QStringLiteral("{foreign}"));
    QCOMPARE(editor.currentIndex(), 1);
    QVERIFY(edit->toPlainText().isEmpty());
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).at(1).contextbref, QStringLiteral("own text"));
    // Typing changes the brief in memory; the file checks at the end show that no script file took
    // the text.
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).at(1).contextbref, QStringLiteral("typed"));
    // Nothing of it plays: Start stays off, and a click that came anyway is refused.
    QVERIFY(!editor.findChild<QPushButton *>(QStringLiteral("teleprompterstartbtn"))->isEnabled());
    QSignalSpy started(&editor, &ContextEditWidget::sig_toStartTeleprompter);
    // invokeMethod() returns false when no slot has this name, so a renamed slot fails here and
    // does not pass for a refused start.
    QVERIFY(QMetaObject::invokeMethod(&editor, "slot_startBtnClicked"));
    QCOMPARE(started.count(), 0);
    QCOMPARE(PrompterFixture::read(outside), QByteArray("private words"));
    // isFile() follows links and is true for a link to a regular file, so isSymLink() takes that
    // case out. What must not appear is a plain file written at this path.
    QCOMPARE(QFileInfo(inFolder).isFile() && !QFileInfo(inFolder).isSymLink(), false);
    // Something exists here only in the rows that created it. exists() follows links, and both
    // link targets are present.
    QCOMPARE(QFileInfo::exists(inFolder), kind != QLatin1String("missing") && kind != QLatin1String("outside"));
    QCOMPARE(PrompterFixture::read(fixture.folder() + QStringLiteral("/own.txt")), QByteArray("own text"));
}

// No folder can be made: the scripts are kept in memory and nothing is
// written, least of all at the root.
void TestPrompterStore::missingFolderWritesNothing()
{
    PrompterFixture fixture;
    // A plain file under the folder's name keeps the folder from being made.
    PrompterFixture::write(UserFolders::dataDir() + QStringLiteral("/teleprompter"), "a file, not a folder");
    MessageCapture log;
    const auto store = PrompterFixture::freshStore();
    ContextEditWidget editor(nullptr, store.get());
    QCOMPARE(log.count(QStringLiteral("create v3d  cache error")), 1);
    QVERIFY(store->getPrompterDir().isEmpty());
    // The editor still offers one entry to type into, and its empty saveFile marks it as having no
    // place on disk.
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).size(), 1);
    QVERIFY(PrompterEditorTestAccess::prompterList(editor).first().saveFile.isEmpty());
    QTest::keyClicks(editor.findChild<QPlainTextEdit *>(QStringLiteral("telepromptercontextedit")),
                     QStringLiteral("kept"));
    QCOMPARE(PrompterEditorTestAccess::prompterList(editor).first().contextbref, QStringLiteral("kept"));
    // An empty folder path joined with the index name would give exactly this path.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/prompterdatainfo.ini")));
    QCOMPARE(log.count(QStringLiteral("no script folder")), 1);
}

void TestPrompterStore::stoppedSaveKeepsOldIndex()
{
    PrompterFixture fixture;
    const auto store = fixture.loadedStore();
    store->setPrompterList({kScriptA, kScriptB});
    const QByteArray before = PrompterFixture::read(fixture.indexPath());
    // As a crash after the new copy was written and before it replaced the old.
    store->setCommitCheck([] { return false; });
    store->setPrompterList({kScriptC});
    QCOMPARE(PrompterFixture::read(fixture.indexPath()), before);
    // The index is the only file left, so the copy written for the stopped save has been removed
    // as well.
    QCOMPARE(QDir(fixture.folder()).entryList(QDir::Files), QStringList{QStringLiteral("prompterdatainfo.ini")});
    // An empty function lifts the check. The save that follows goes through, so a stopped save
    // does not spoil the store for later ones.
    store->setCommitCheck({});
    store->setPrompterList({kScriptC});
    QVERIFY(sameEntries(fixture.loadedStore()->getPrompterList(), {kScriptC}));
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
OCUVI_TEST_CLASS(TestPrompterStore)
#include "tst_prompterstore.moc"
