/*
 * Checks how EDIDParser turns the hex text of a monitor's EDID into maker, name, production date,
 * screen size and two display flags. The rows of the first table describe a Monitor, EdidFixture
 * encodes it to bytes, hexText turns these into text, and setEdid parses that before the getters
 * are compared. A second table feeds damaged text, and the last test gives one parser a good text
 * and then a bad one.
 */
#include "hardware/EDIDParser.h"

#include "EdidFixture.h"
#include "TestSuite.h"

#include <QtTest>

class TestEdidParser : public QObject
{
    Q_OBJECT

private slots:
    void monitors_data();
    void monitors();
    void brokenText_data();
    void brokenText();
    void reusedParserForgetsTheLastMonitor();
};

using EdidFixture::Monitor;

namespace {

// Sets just the maker and the name. The other fields keep the fixture's defaults, which the rows
// expect to read as 2021-05 and 144 by 81 cm.
Monitor monitor(quint16 maker, const QString &name)
{
    Monitor made;
    made.manufacturer = maker;
    made.name = name;
    return made;
}

}

void TestEdidParser::monitors_data()
{
    // The rows stream their values in this column order, and each type must match exactly; QTest
    // turns plain string literals into QString.
    QTest::addColumn<QByteArray>("edid");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("r583");
    QTest::addColumn<bool>("accelerate");

    const QString may2021 = QStringLiteral("2021-05");
    // The diagonal of 144 by 81 cm is the root of 27297, about 165.2 cm; divided by 2.54 that is
    // 65.0 inches.
    const QString size65 = QStringLiteral("65.0inch(144cm * 81cm)");
    using namespace EdidFixture;
    for (const char *name : {"WK310", "WK320"})
        QTest::newRow(name) << edid(monitor(vendorId, name)) << "VYO" << name << may2021 << size65 << true << false;
    for (const char *name : {"RN21A", "RN22A", "RN230", "RN24A"})
        QTest::newRow(name) << edid(monitor(vendorId, name)) << "VYO" << name << may2021 << size65 << false << true;
    QTest::newRow("vendor, unknown name") << edid(monitor(vendorId, "VB550")) << "VYO" << "VB550" << may2021
                                          << size65 << false << false;
    QTest::newRow("board name of another maker") << edid(monitor(foreignId, "RN21A")) << "DEL" << "RN21A"
                                                 << may2021 << size65 << false << false;
    // 0x0443 packs three five-bit letters with A as 1: 1 * 1024 + 2 * 32 + 3 gives A, B, C.
    QTest::newRow("first letters A B C") << edid(monitor(0x0443, "X")) << "ABC" << "X" << may2021 << size65 << false
                                         << false;

    Monitor late = monitor(vendorId, "WK310");
    late.nameFirst = false;
    QTest::newRow("name descriptor second") << edid(late) << "VYO" << "WK310" << may2021 << size65 << true << false;
    QTest::newRow("no name descriptor") << edid(monitor(vendorId, QString())) << "VYO" << "" << may2021 << size65
                                        << false << false;

    // Week 52 is expected to roll over into January of the next year. The diagonal is the root of
    // 3709, about 60.9 cm or 24.0 inches.
    Monitor lastWeek = monitor(foreignId, "P2422H");
    lastWeek.week = 52;
    lastWeek.widthCm = 53;
    lastWeek.heightCm = 30;
    QTest::newRow("week 52") << edid(lastWeek) << "DEL" << "P2422H" << "2022-01" << "24.0inch(53cm * 30cm)" << false
                             << false;
    Monitor noWeek = monitor(foreignId, "P2422H");
    noWeek.week = 0;
    noWeek.year = 2000;
    QTest::newRow("week 0") << edid(noWeek) << "DEL" << "P2422H" << "2000-01" << size65 << false << false;
    Monitor beyondYear = noWeek;
    beyondYear.week = 60;
    QTest::newRow("week above 53") << edid(beyondYear) << "DEL" << "P2422H" << "2001-02" << size65 << false << false;
    // A base block cut after the maker bytes: the rest reads as 0.
    QTest::newRow("shorter than 128 bytes") << edid(monitor(vendorId, "WK310")).left(10) << "VYO" << "" << "1990-01"
                                            << "0.0inch(0cm * 0cm)" << false << false;
}

void TestEdidParser::monitors()
{
    QFETCH(QByteArray, edid);
    QFETCH(QString, manufacturer);
    QFETCH(QString, name);
    QFETCH(QString, date);
    QFETCH(QString, size);
    QFETCH(bool, r583);
    QFETCH(bool, accelerate);

    EDIDParser parser;
    QString error;
    QVERIFY(parser.setEdid(EDIDParser::hexText(edid), error));
    QVERIFY(error.isEmpty());
    QCOMPARE(parser.manufacturer(), manufacturer);
    QCOMPARE(parser.monitorName(), name);
    QCOMPARE(parser.productionDate(), date);
    QCOMPARE(parser.screenSize(), size);
    QCOMPARE(parser.isR583Display(), r583);
    QCOMPARE(parser.isAccelerateDisplay(), accelerate);
}

void TestEdidParser::brokenText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("manufacturer");

    // Two hex digits make a byte, so the header takes the first 16 characters and the maker bytes
    // the next four.
    const QString good = EDIDParser::hexText(EdidFixture::edid(monitor(EdidFixture::vendorId, "WK310")));
    QTest::newRow("empty") << QString() << false << "";
    QTest::newRow("wrong header") << QStringLiteral("00ff00ffffffff00") + good.mid(16) << false << "";
    QTest::newRow("upper-case header") << good.toUpper() << false << "";
    // A property that is not hexadecimal: such digits read as 0.
    QTest::newRow("non-hex maker bytes") << good.left(16) + QStringLiteral("zz2f") + good.mid(20) << true << "AO";
    // The maker bytes read as 0 here, and a letter value of 0 gives no character. By the same rule
    // the bytes 00 2f of the row above split into 0, 1 and 15, which leaves AO.
    QTest::newRow("header alone") << good.left(16) << true << "";
}

void TestEdidParser::brokenText()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(QString, manufacturer);

    EDIDParser parser;
    QString error;
    QCOMPARE(parser.setEdid(text, error), parsed);
    QCOMPARE(error, parsed ? QString() : QStringLiteral("Error edid info"));
    QCOMPARE(parser.manufacturer(), manufacturer);
    // The non-hex row still carries the name WK310, so this also shows that a known name sets no
    // flag without the right maker.
    QVERIFY(!parser.isR583Display() && !parser.isAccelerateDisplay());
}

void TestEdidParser::reusedParserForgetsTheLastMonitor()
{
    EDIDParser parser;
    QString error;
    QVERIFY(parser.setEdid(EDIDParser::hexText(EdidFixture::edid(monitor(EdidFixture::vendorId, "RN230"))), error));
    QVERIFY(parser.isAccelerateDisplay());
    // A refused text must wipe what the first setEdid stored, or the old monitor's flag and name
    // would be reported for the new one.
    QVERIFY(!parser.setEdid(QStringLiteral("not an edid"), error));
    QCOMPARE(error, QStringLiteral("Error edid info"));
    QVERIFY(!parser.isAccelerateDisplay());
    QVERIFY(parser.manufacturer().isEmpty() && parser.monitorName().isEmpty());
}

OCUVI_TEST_CLASS(TestEdidParser)
#include "tst_edidparser.moc"
