/*
 * Checks the notice that tells which content areas are hidden in which segments, first its text
 * and then its window. The static detailsText is compared as a whole string for small column and
 * entry lists, with no dialog built. Then a short and a long notice are shown together, so that
 * the fitting of the details view can be judged by comparing the two instead of by an exact height
 * for the short one.
 */
#include "studiodesk/storyboard/CurrentSceneSourceRecoveryDialog.h"

#include "TestSuite.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using Columns = QList<CurrentSceneStoryboardChannel>;
using Entries = QList<CurrentSceneSourceRecoveryEntry>;
// addColumn and QFETCH pass these lists through Qt's metatype system; the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Columns)
Q_DECLARE_METATYPE(Entries)

namespace {

const QString kExplanation =
    "The original material is missing. This content area is hidden in the listed segments.";

// Ids run from c1. From the fourth column on the name is made from the number, so columns(20) ends
// with c20, "Area 20".
Columns columns(int count)
{
    const QStringList names{"Intro", "Main", "Side"};
    Columns list;
    for (int i = 0; i < count; ++i) {
        CurrentSceneStoryboardChannel channel;
        channel.channelId = QString("c%1").arg(i + 1);
        channel.name = i < names.size() ? names[i] : QString("Area %1").arg(i + 1);
        list << channel;
    }
    return list;
}

} // namespace

class TestSourceRecovery : public QObject
{
    Q_OBJECT

private slots:
    void detailsListHiddenSegmentsPerColumn_data();
    void detailsListHiddenSegmentsPerColumn();
    void noticeShowsDetailsFittedToTheirText();
};

void TestSourceRecovery::detailsListHiddenSegmentsPerColumn_data()
{
    QTest::addColumn<Columns>("cols");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("text");

    // An entry holds a zero-based segment index and a column id. {0, "c2"} and {2, "c2"} merge
    // into one block for segments 01 and 03, which precedes column 3 although the c3 entry comes
    // first.
    QTest::newRow("two areas, three segments, in column order")
        << columns(3) << Entries{{2, "c3"}, {0, "c2"}, {2, "c2"}}
        << "Segment 01, Segment 03 / Column 2 Main\n" + kExplanation + "\n\nSegment 03 / Column 3 Side\n"
               + kExplanation;
    // No column has the id "gone", so that entry adds no text. Index 8 prints as 09, padded to two
    // digits.
    QTest::newRow("unknown area left out") << columns(3) << Entries{{0, "gone"}, {8, "c1"}}
                                           << "Segment 09 / Column 1 Intro\n" + kExplanation;
    // Two digits are a minimum width: index 99 prints as 100, uncut.
    QTest::newRow("segments from 100 in full") << columns(1) << Entries{{99, "c1"}, {104, "c1"}}
                                               << "Segment 100, Segment 105 / Column 1 Intro\n" + kExplanation;
    QTest::newRow("no entries") << columns(3) << Entries() << "";
}

void TestSourceRecovery::detailsListHiddenSegmentsPerColumn()
{
    QFETCH(Columns, cols);
    QFETCH(Entries, entries);
    QFETCH(QString, text);
    QCOMPARE(CurrentSceneSourceRecoveryDialog::detailsText(cols, entries), text);
}

void TestSourceRecovery::noticeShowsDetailsFittedToTheirText()
{
    CurrentSceneSourceRecoveryDialog shortNotice(nullptr, columns(2), Entries{{0, "c2"}});
    Entries many;
    // Spreads 40 segments over 20 columns, two in each: c1 gets indexes 0 and 20. The resulting 20
    // blocks are meant to exceed the height limit.
    for (int i = 0; i < 40; ++i)
        many << CurrentSceneSourceRecoveryEntry{i, QString("c%1").arg(i % 20 + 1)};
    CurrentSceneSourceRecoveryDialog longNotice(nullptr, columns(20), many);

    QCOMPARE(shortNotice.objectName(), QString("sourceRecoveryNotice"));
    QCOMPARE(shortNotice.windowTitle(), QString("Materials adjusted"));
    QCOMPARE(shortNotice.findChild<QLabel *>("messageLabel")->text(),
             QString("Narration and other arrangements have been preserved."));
    QCOMPARE(shortNotice.findChild<QPushButton *>("confirmButton")->text(), QString("Got it"));

    for (CurrentSceneSourceRecoveryDialog *notice : {&shortNotice, &longNotice}) {
        notice->show();
        QVERIFY(QTest::qWaitForWindowExposed(notice));
    }
    auto *shortView = shortNotice.findChild<QPlainTextEdit *>("sourceRecoveryDetails");
    auto *longView = longNotice.findChild<QPlainTextEdit *>("sourceRecoveryDetails");
    QVERIFY(shortView->isReadOnly());
    QCOMPARE(shortView->toPlainText(), "Segment 01 / Column 2 Main\n" + kExplanation);

    // The short text shrinks its view and the dialog; the long one stops at
    // the limit and scrolls.
    QTRY_VERIFY(shortView->height() < CurrentSceneSourceRecoveryDialog::kMaxDetailsHeight);
    const int lineHeight = shortView->fontMetrics().lineSpacing();
    // The text has two paragraphs, so less than two line heights would hide part of it.
    QVERIFY2(shortView->height() >= 2 * lineHeight, qPrintable(QString::number(shortView->height())));
    QTRY_VERIFY(shortNotice.height() < longNotice.height());
    QCOMPARE(longView->height(), CurrentSceneSourceRecoveryDialog::kMaxDetailsHeight);
    QTRY_VERIFY(longView->verticalScrollBar()->maximum() > 0);
    QCOMPARE(shortNotice.width(), 420);
    QVERIFY(shortNotice.height() >= 210);
    const int confirmTop = shortNotice.findChild<QPushButton *>("confirmButton")->mapTo(&shortNotice, QPoint()).y();
    // In dialog coordinates the view's bottom edge must not pass the top of the button, or the two
    // would overlap.
    QVERIFY(shortView->mapTo(&shortNotice, QPoint()).y() + shortView->height() <= confirmTop);
}

OCUVI_TEST_CLASS(TestSourceRecovery)

#include "tst_sourcerecovery.moc"
