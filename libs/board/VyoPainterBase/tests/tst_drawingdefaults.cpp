/*
 * Pins the shared lookups for dash patterns, palette colours and font sizes, including what each
 * answers for a key it does not hold, then the registry that finds a controller by its engine id,
 * and the loading of a picture from the resources. The dash test is driven by data: Qt Test runs
 * it once for each row its _data twin adds.
 */
#include "TestSuite.h"
#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/controller/VyoController.h"

#include <QPixmap>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace VyoPainterBase;

// The tables every board shares and the process-wide collections.
class TestDrawingDefaults : public QObject
{
    Q_OBJECT

private slots:
    void dashPatterns_data();
    void dashPatterns();
    void paletteLookups();
    void fontSizeLookups();
    void engineIdsAreNeverReused();
    void boardPicturesLoad();
};

void TestDrawingDefaults::dashPatterns_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<qreal>>("pattern");

    QTest::newRow("solid ignores the width") << 0 << 4 << QVector<qreal>{};
    QTest::newRow("dashed 1") << 1 << 1 << QVector<qreal>{4, 4};
    QTest::newRow("dashed 2") << 1 << 2 << QVector<qreal>{6, 7};
    // Width 3 lies between the keys 2 and 4, yet the lookup takes neither neighbour: the pattern
    // is empty, as for a solid line.
    QTest::newRow("dashed 3 is no key") << 1 << 3 << QVector<qreal>{};
    QTest::newRow("dashed 4") << 1 << 4 << QVector<qreal>{9, 12};
    QTest::newRow("dashed 8") << 1 << 8 << QVector<qreal>{13, 21};
}

void TestDrawingDefaults::dashPatterns()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QVector<qreal>, pattern);
    QCOMPARE(VyoDrawingDefaults::dashPattern(style, width), pattern);
}

void TestDrawingDefaults::paletteLookups()
{
    QCOMPARE(VyoDrawingDefaults::palette().size(), 13);
    QCOMPARE(colorFromIndex(0), QColor("#CDD1D3"));
    QCOMPARE(colorFromIndex(9), QColor("#0097F0"));
    QCOMPARE(colorFromIndex(12), QColor(Qt::transparent));
    // With 13 entries the last index is 12, so 13 and -1 are both outside and give red instead of
    // the nearest entry.
    QCOMPARE(colorFromIndex(13), QColor(Qt::red));
    QCOMPARE(colorFromIndex(-1), QColor(Qt::red));
    QCOMPARE(colorIndexOf(QColor("#8b6dc2")), 10);
    QCOMPARE(colorIndexOf(QColor(Qt::transparent)), 12);
    // An unknown colour gives 0, which is also the index of #CDD1D3, so a 0 alone does not tell a
    // caller that the colour was found.
    QCOMPARE(colorIndexOf(QColor("#123456")), 0);
    QCOMPARE(std::round(VyoDrawingDefaults::pi() * 1e12), std::round(M_PI * 1e12));
}

void TestDrawingDefaults::fontSizeLookups()
{
    QCOMPARE(VyoDrawingDefaults::fontSizes(), (QList<int>{10, 14, 18, 24, 48, 64}));
    QCOMPARE(fontSizeFromIndex(0), 10);
    QCOMPARE(fontSizeFromIndex(5), 64);
    // Outside 0 to 5 the size is 24, the entry at index 3. The reverse lookup falls back
    // differently: the unlisted 20 gives index 0, which stands for size 10.
    QCOMPARE(fontSizeFromIndex(6), 24);
    QCOMPARE(fontSizeFromIndex(-1), 24);
    QCOMPARE(fontSizeIndexOf(48), 4);
    QCOMPARE(fontSizeIndexOf(20), 0);
}

// The shape kit finds a board by engine id: a board gone leaves its id
// unanswered, and no later board takes it over.
void TestDrawingDefaults::engineIdsAreNeverReused()
{
    auto first = std::make_unique<VyoController>();
    auto second = std::make_unique<VyoController>();
    const int firstId = first->getEngineId();
    const int secondId = second->getEngineId();
    QVERIFY(secondId > firstId);
    QCOMPARE(VyoController::findById(firstId), first.get());
    QCOMPARE(VyoController::findById(secondId), second.get());

    // The second controller stays alive, so the third one's id can be compared with the highest id
    // handed out while the first one's id is free.
    first.reset();
    QCOMPARE(VyoController::findById(firstId), nullptr);
    const VyoController third;
    QVERIFY(third.getEngineId() > secondId);
    QCOMPARE(VyoController::findById(firstId), nullptr);
}

void TestDrawingDefaults::boardPicturesLoad()
{
    const QPixmap chalk(QStringLiteral(":/images/bb_chalk_color_1.png"));
    QVERIFY(!chalk.isNull());
    QVERIFY(chalk.hasAlphaChannel());
}

OCUVI_TEST_CLASS(TestDrawingDefaults)

#include "tst_drawingdefaults.moc"
