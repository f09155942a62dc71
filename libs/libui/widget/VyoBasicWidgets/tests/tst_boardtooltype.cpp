/*
 * Checks the enums of BoardToolType through Qt's meta-object system: that their keys and numbers
 * stay as listed, and that a value survives in a QVariant. The tables go by declaration order, so
 * reordering, adding or renumbering a key makes keyNames() fail.
 */
#include "VyoBasicWidgets/BoardToolType.h"

#include "TestSuite.h"

#include <QMetaEnum>
#include <QtTest>

class TestBoardToolType : public QObject
{
    Q_OBJECT

private slots:
    void keyNames_data();
    void keyNames();
    void queuedSignalCarriesTheValue();
};

void TestBoardToolType::keyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("values");
    // Position and value differ here: Ellipse is the third key but has the value 6.
    QTest::newRow("shapes") << "ShapeType"
                            << QStringList{"Traceline", "Rectangle", "Ellipse", "SimpleLine", "Triangle"}
                            << QList<int>{0, 1, 6, 7, 9};
    QTest::newRow("erasers") << "EraserType"
                             << QStringList{"EraserSmall", "EraserMiddle", "EraserBig", "EraserAll"}
                             << QList<int>{0, 1, 2, 3};
    QTest::newRow("line styles") << "LineStyle"
                                 << QStringList{"SolidLine", "DottedLine"} << QList<int>{0, 1};
}

void TestBoardToolType::keyNames()
{
    QFETCH(QString, name);
    const QMetaObject &space = BoardToolType::staticMetaObject;
    // An unknown name gives index -1 and from it an invalid QMetaEnum, which the next check
    // catches.
    const QMetaEnum meta = space.enumerator(space.indexOfEnumerator(qPrintable(name)));
    QVERIFY(meta.isValid());
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, values);
    // Comparing the counts first catches an added key and keeps at(i) within the lists.
    QCOMPARE(meta.keyCount(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(QString::fromLatin1(meta.key(i)), keys.at(i));
        QCOMPARE(meta.value(i), values.at(i));
    }
}

// A value that crosses threads or sits in a QVariant keeps its kind and key.
void TestBoardToolType::queuedSignalCarriesTheValue()
{
    // Has to run before the lookups by name, which find registered names only.
    BoardToolType::registerMetaTypes();
    QVERIFY(QMetaType::type("EraserType") != QMetaType::UnknownType);
    // The short name must lead to the same id as the C++ type.
    QCOMPARE(QMetaType::type("EraserType"), qMetaTypeId<BoardToolType::EraserType>());
    const QVariant v = QVariant::fromValue(BoardToolType::EraserAll);
    QCOMPARE(v.toString(), QStringLiteral("EraserAll"));
    QCOMPARE(v.value<BoardToolType::EraserType>(), BoardToolType::EraserAll);
}

OCUVI_TEST_CLASS(TestBoardToolType)
#include "tst_boardtooltype.moc"
