/*
 * Checks how a board's smoothing keys become a VYOBezierConfig. getBezierConfig supplies a map of
 * variants and localConfigToconfig converts it into typed fields. The first test uses the base
 * board's own keys, while the others use KeyedBoard to feed in chosen, missing or unusable values
 * through the virtual getBezierConfig.
 */
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/datatype/VYOBezierConfig.h"

#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

// A host's board giving its own smoothing keys.
class KeyedBoard : public Vpb::VyoGraphicsViewBase
{
public:
    explicit KeyedBoard(const QMap<QString, QVariant> &keys)
        : Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0)
        , m_keys(keys)
    {
    }
    // The same keys are returned with and without pressure, so the converted values depend only on
    // what the test passed in.
    QMap<QString, QVariant> getBezierConfig(bool pressure) const override
    {
        Q_UNUSED(pressure)
        return m_keys;
    }

private:
    QMap<QString, QVariant> m_keys;
};

} // namespace

// The smoothing keys of a new stroke and the record the draw operations
// attach; a derived board's keys go through the same conversion.
class TestSmoothingConfig : public QObject
{
    Q_OBJECT

private slots:
    void pressureChangesThreeKeys();
    void emptyKeysGiveZeros();
    void conversion_data();
    void conversion();
};

void TestSmoothingConfig::pressureChangesThreeKeys()
{
    Vpb::VyoGraphicsViewBase board(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    const QMap<QString, QVariant> plain = board.getBezierConfig(false);
    const QMap<QString, QVariant> pressure = board.getBezierConfig(true);
    QCOMPARE(plain.size(), 13);
    // QMap returns its keys sorted, so the two lists can be compared directly, and the differing
    // keys below come out in alphabetical order.
    QCOMPARE(plain.keys(), pressure.keys());
    QStringList differing;
    for (const QString &key : plain.keys()) {
        if (plain.value(key) != pressure.value(key))
            differing.append(key);
    }
    QCOMPARE(differing, (QStringList{"maxPenWidthScale", "minPenWidthScale", "tipPointNumber"}));
    QCOMPARE(plain.value("tipPointNumber").toUInt(), 8u);
    QCOMPARE(pressure.value("minPenWidthScale").toDouble(), 0.3);
    QCOMPARE(pressure.value("maxPenWidthScale").toDouble(), 2.0);
    const Vpb::VYOBezierConfig config = board.localConfigToconfig(true);
    QVERIFY(config.enableEndPointFix);
    QCOMPARE(config.headPointNumber, 6u);
    QCOMPARE(config.speedMaxDistance, 900.0);
    // Fractions pass through single precision: 0.15 as a float and widened again is
    // 0.15000000596046448. The 900.0 above is exact in a float and comes out unchanged.
    QCOMPARE(config.changeScaleLimit, 0.15000000596046448);
    QCOMPARE(config.firstPointScale, 0.8999999761581421);
}

void TestSmoothingConfig::emptyKeysGiveZeros()
{
    // With no keys the converted switches and numbers fall back to false and 0. The reserved width
    // is still -1 and the board width still 1280, the width given to the constructor, so neither
    // depends on a key being there.
    const KeyedBoard board({});
    const Vpb::VYOBezierConfig config = board.localConfigToconfig(false);
    QVERIFY(!config.enableEndPointFix);
    QCOMPARE(config.headPointNumber, 0u);
    QCOMPARE(config.tipPointNumber, 0u);
    QCOMPARE(config.minPenWidthScale, 0.0);
    QCOMPARE(config.speedMaxDistance, 0.0);
    QCOMPARE(config.reservedWidth, -1.0);
    QCOMPARE(config.boardWidth, 1280.0);
}

void TestSmoothingConfig::conversion_data()
{
    QTest::addColumn<QVariant>("fix");
    QTest::addColumn<QVariant>("head");
    QTest::addColumn<QVariant>("weight");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<uint>("heads");
    QTest::addColumn<double>("weighted");
    // The switch is not a plain non-zero test: 1 turns it on but 2 leaves it off. Text that is no
    // number gives false and 0 instead of an error.
    QTest::newRow("integer 1, exact float") << QVariant(1) << QVariant(4u) << QVariant(900.0) << true << 4u << 900.0;
    QTest::newRow("integer 2, single precision")
        << QVariant(2) << QVariant(6) << QVariant(0.15) << false << 6u << 0.15000000596046448;
    QTest::newRow("not numbers") << QVariant("yes") << QVariant("six") << QVariant("heavy") << false << 0u << 0.0;
}

void TestSmoothingConfig::conversion()
{
    QFETCH(QVariant, fix);
    QFETCH(QVariant, head);
    QFETCH(QVariant, weight);
    const KeyedBoard board({{"enableEndPointFix", fix}, {"headPointNumber", head}, {"pressureWeight", weight}});
    const Vpb::VYOBezierConfig config = board.localConfigToconfig(false);
    QTEST(config.enableEndPointFix, "fixed");
    // The cast matches the type of the "heads" column, since QTEST compares values of the same
    // type.
    QTEST(uint(config.headPointNumber), "heads");
    QTEST(config.pressureWeight, "weighted");
}

OCUVI_TEST_CLASS(TestSmoothingConfig)
#include "tst_smoothingconfig.moc"
