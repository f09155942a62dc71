/*
 * Checks the fixed tables behind the circle bar and the tool bar: the button rows, which tools a
 * bar type allows and in which slots they stand, the tool records and a few constants. The circle
 * bar tests each build their own CircleBarConfig, so a type set in one cannot leak into the next,
 * while the tool bar test reads the one shared ToolConfig instance. Nothing is shown on screen;
 * names are looked up and the returned rows compared. Picture paths are also looked up in the
 * resources, so a row naming a picture that was not built in fails here.
 */
#include "VyoBasicWidgets/CircleBarWidget/CircleBarConfig.h"
#include "VyoBasicWidgets/ToolBarWidgets/ToolConfig.h"
#include "VyoBasicWidgets/VyoFontWidget.h"
#include "VyoBasicWidgets/expansionScreen/ListDelegate.h"

#include "TestSuite.h"

#include <QFile>
#include <QtTest>

// The class is defined in a .cpp file, so its moc output has to be included at the end of this
// same file; without it the private slots could not be found and run as tests.
class TestCircleBarConfig : public QObject
{
    Q_OBJECT

private slots:
    void buttonRows();
    // Qt Test pairs this with toolsByType by the _data suffix and runs that slot once for each row
    // added here.
    void toolsByType_data();
    void toolsByType();
    void resultsAreCopies();
    void toolBarRecords();
    void libraryTables();
};

// A lookup that misses gives a default row, not an error: empty name, images and text, index 0 and
// both flags false. Index 0 alone therefore does not prove a hit; the name does.
void TestCircleBarConfig::buttonRows()
{
    CircleBarConfig config;
    for (const QString &name : {ToolConfig::ButtonAdvance, QString(), ToolConfig::ButtonLaser}) {
        const CircleBarButtonConfig row = config.getButtonInfo(name);
        QVERIFY(row.name.isEmpty() && row.images.isEmpty() && row.text.isEmpty());
        QCOMPARE(row.index, 0);
        QVERIFY(!row.isMomentary && !row.isKeepChecked);
    }
    const CircleBarButtonConfig shot = config.getButtonInfo(QStringLiteral("Screenshot"));
    // The label carries its own line break, so the text is compared with the newline in it.
    QCOMPARE(shot.text, QStringLiteral("Screen\nshot"));
    QCOMPARE(shot.index, 7);
    QVERIFY(!shot.isMomentary && !shot.isKeepChecked);
    const CircleBarButtonConfig brush = config.getButtonInfo(QStringLiteral("Chalk"));
    QCOMPARE(brush.images, (QStringList{QStringLiteral(":/images/fontbox/circle/chalk_1_1.svg"), QStringLiteral(":/images/fontbox/circle/chalk_1_1.svg"),
                          QStringLiteral(":/images/fontbox/circle/chalk_1_1.svg")}));
    QVERIFY(brush.isKeepChecked);
    const QStringList group = config.getButtonInfo(QStringLiteral("ClassGroup")).images;
    // Together with the size check in the loop below, a count of 3 means that one picture fills
    // all three places. The list must not be empty, since first() needs an element.
    QCOMPARE(group.count(group.first()), 3);
    const QStringList camera = config.getButtonInfo(QStringLiteral("Camera")).images;
    QCOMPARE(camera.at(0), camera.at(1));
    QVERIFY(config.getButtonInfo(QStringLiteral("Handup")).isMomentary);
    QCOMPARE(config.getButtonInfo(QStringLiteral("MaterialLibrary")).text, QStringLiteral("Teach"));
    // These names must each have a complete row: the name comes back unchanged, including the
    // trailing underscore of LoadImage_, and there are exactly three pictures, even where the same
    // path is repeated.
    for (const QString &name : {QStringLiteral("Roster"), QStringLiteral("Handup"), QStringLiteral("MiniToolbox"),
                                QStringLiteral("File"), QStringLiteral("Chat"), QStringLiteral("Note"),
                                QStringLiteral("Screenshot"), QStringLiteral("Replace"), QStringLiteral("Sharing"),
                                QStringLiteral("Text"), QStringLiteral("Rubber"), QStringLiteral("Chalk"),
                                QStringLiteral("Select"), QStringLiteral("None"), QStringLiteral("MaterialLibrary"),
                                QStringLiteral("ScanImage"), QStringLiteral("LoadImage_"), QStringLiteral("Camera"),
                                QStringLiteral("ClassGroup")}) {
        const CircleBarButtonConfig row = config.getButtonInfo(name);
        QCOMPARE(row.name, name);
        QCOMPARE(row.images.size(), 3);
        for (const QString &image : row.images)
            QVERIFY2(QFile::exists(image), qPrintable(image));
    }
}

// The expected maps are written as one string of key:value pairs. QMap iterates in key order, so
// the tools must be listed alphabetically and the slots by rising number, whatever order the
// config fills them in.
void TestCircleBarConfig::toolsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("base");      // tool:1 enabled, tool:0 disabled
    QTest::addColumn<QString>("painter");
    QTest::addColumn<QString>("left");      // slot:tool
    QTest::addColumn<QString>("bottom");
    const QString five = QStringLiteral("None Select Chalk Text Rubber");
    QTest::newRow("0") << 0
                       << "Advance:1 Chat:1 File:1 MaterialLibrary:1 MiniToolbox:1 Replace:1 Roster:1 ScanImage:1 "
                          "Screenshot:1 Sharing:1"
                       << five << "1:Roster 2:Chat 3:MaterialLibrary" << "4:Sharing";
    // Type 4 has to give the same four results as type 0, while getCircleType still reports 4.
    QTest::newRow("4 as 0") << 4
                            << "Advance:1 Chat:1 File:1 MaterialLibrary:1 MiniToolbox:1 Replace:1 Roster:1 "
                               "ScanImage:1 Screenshot:1 Sharing:1"
                            << five << "1:Roster 2:Chat 3:MaterialLibrary" << "4:Sharing";
    QTest::newRow("1") << 1
                       << "Chat:1 File:1 MaterialLibrary:1 MiniToolbox:1 Note:1 Replace:1 Roster:1 ScanImage:1 "
                          "Screenshot:1"
                       << five << "1:Roster 2:Chat 3:MaterialLibrary" << "0:Note";
    // A tool can be listed and still be disabled: MiniToolbox and Replace stay in the map with the
    // value 0 here, which is different from MaterialLibrary, which is missing from it.
    QTest::newRow("2") << 2
                       << "Chat:1 File:1 Handup:1 MiniToolbox:0 Note:1 Replace:0 Roster:1 ScanImage:1 Screenshot:1"
                       << five << "1:Roster 2:Chat 5:Handup" << "0:Note";
    // Types 3 and 5 share their slots and have no painter tools. They differ in the flags: Handup
    // and Note are 0 for type 3 and 1 for type 5.
    QTest::newRow("3") << 3 << "Chat:1 Handup:0 Note:0 Roster:1" << "" << "0:Note 1:Roster 2:Chat 5:Handup" << "";
    QTest::newRow("5") << 5 << "Chat:1 Handup:1 Note:1 Roster:1" << "" << "0:Note 1:Roster 2:Chat 5:Handup" << "";
    // A number outside the known types is still stored and reported. It gets the base tools of
    // type 5 and the five painter tools, but no left or bottom slots.
    QTest::newRow("9 outside 0-5") << 9 << "Chat:1 Handup:1 Note:1 Roster:1" << five << "" << "";
}

void TestCircleBarConfig::toolsByType()
{
    QFETCH(int, type);
    QFETCH(QString, base);
    QFETCH(QString, painter);
    QFETCH(QString, left);
    QFETCH(QString, bottom);
    CircleBarConfig config;
    config.setCircleType(CIRCLEBAR_TYPE(type));
    QCOMPARE(int(config.getCircleType()), type);
    // The bool is printed as a number, so an enabled Chat becomes "Chat:1".
    const auto joinedAllow = [](const QMap<QString, bool> &allow) {
        QStringList out;
        for (auto it = allow.begin(); it != allow.end(); ++it)
            out << it.key() + QLatin1Char(':') + QString::number(it.value());
        return out.join(QLatin1Char(' '));
    };
    const auto joinedSlots = [](const QMap<int, QString> &slotMap) {
        QStringList out;
        for (auto it = slotMap.begin(); it != slotMap.end(); ++it)
            out << QString::number(it.key()) + QLatin1Char(':') + it.value();
        return out.join(QLatin1Char(' '));
    };
    QCOMPARE(joinedAllow(config.getBaseButtonsAllow()), base);
    QCOMPARE(config.getPainterButtonsAllow().join(QLatin1Char(' ')), painter);
    QCOMPARE(joinedSlots(config.getOutsideLeftTypes()), left);
    QCOMPARE(joinedSlots(config.getOutsideBottomTypes()), bottom);
    // The right and inside slots are compared with constants, not with columns, because they must
    // be the same for each type in the table.
    QCOMPARE(joinedSlots(config.getOutsideRightTypes()), QStringLiteral("6:Text 7:Screenshot 8:ScanImage"));
    QCOMPARE(joinedSlots(config.getInsideTypes()),
             QStringLiteral("0:MiniToolbox 1:Rubber 2:Chalk 3:Select 4:None 5:File 6:Replace"));
}

// Clearing a returned container must leave the config as it was, so callers may edit what they
// get. The sizes also hold for a config on which setCircleType was never called.
void TestCircleBarConfig::resultsAreCopies()
{
    CircleBarConfig config;
    QMap<QString, bool> allow = config.getBaseButtonsAllow();
    allow.clear();
    QStringList painter = config.getPainterButtonsAllow();
    painter.clear();
    QVERIFY(!config.getBaseButtonsAllow().isEmpty());
    QCOMPARE(config.getPainterButtonsAllow().size(), 5);
    QCOMPARE(config.getBaseToolTypes().size(), 10);
    QCOMPARE(config.getPainterToolTypes().size(), 6);
}

// Reads the shared registry. Two calls of getInstance must give the same object, and a key without
// a record gives an empty record. The lower-case "laser" misses, so the lookup depends on case.
void TestCircleBarConfig::toolBarRecords()
{
    const QPointer<ToolConfig> registry = ToolConfig::getInstance();
    QVERIFY(registry);
    QCOMPARE(registry.data(), ToolConfig::getInstance().data());
    for (const QString &key : {ToolConfig::ButtonSplit, ToolConfig::ButtonAdvance, QStringLiteral("laser")}) {
        const ToolButtonConfig record = registry->getConfig(key);
        QVERIFY(record.name.isEmpty() && record.images.isEmpty() && record.text.isEmpty());
    }
    const ToolButtonConfig laser = registry->getConfig(ToolConfig::ButtonLaser);
    QCOMPARE(laser.name, QStringLiteral("Laser"));
    QCOMPARE(laser.text, QStringLiteral("Laser Pointer(Ctrl+L)"));
    QCOMPARE(laser.images.size(), 2);
    const ToolButtonConfig shot = registry->getConfig(ToolConfig::ButtonScreenshot);
    // Empty but not null: the record exists and has a deliberately blank text, whereas a default
    // QString would be null as well.
    QVERIFY(shot.text.isEmpty() && !shot.text.isNull());
    QCOMPARE(shot.images.size(), 2);
    const ToolButtonConfig chalk = registry->getConfig(ToolConfig::ButtonChalk);
    QCOMPARE(chalk.text, QStringLiteral("Paint Brush(Ctrl+P)"));
    // Chalk has a text and no pictures, so code that reads its image list must allow for an empty
    // one.
    QVERIFY(chalk.images.isEmpty());
    QCOMPARE(registry->getConfig(ToolConfig::ButtonCloudDisk).text, QStringLiteral("Cloud Disk"));
    for (const QString &key : {ToolConfig::ButtonNone, ToolConfig::ButtonSelect, ToolConfig::ButtonRubber,
                               ToolConfig::ButtonText, ToolConfig::ButtonScreenshot, ToolConfig::ButtonLaser,
                               ToolConfig::ButtonCloudDisk, ToolConfig::ButtonMiniToolbox, ToolConfig::ButtonChat,
                               ToolConfig::ButtonRoster, ToolConfig::ButtonNote, ToolConfig::ButtonHandup}) {
        for (const QString &image : registry->getConfig(key).images)
            QVERIFY2(QFile::exists(image), qPrintable(image));
    }
}

void TestCircleBarConfig::libraryTables()
{
    QCOMPARE(int(VyoFontWidget::colors.size()), 13);
    // Index 12 is the last of the 13 colours and is fully transparent.
    QCOMPARE(VyoFontWidget::colors.at(12).alpha(), 0);
    QVERIFY(ListDelegate::typeImage(4).isEmpty());
    QCOMPARE(ListDelegate::typeImage(6), QStringLiteral(":/images/expansionScreen/mainBoard.svg"));
    QCOMPARE(ToolConfig::ButtonTeach, QStringLiteral("MaterialLibrary"));
    // These two constants differ only in the trailing underscore, and swapping them would look up
    // another entry.
    QCOMPARE(ToolConfig::ButtonLoadImage, QStringLiteral("LoadImage_"));
    QCOMPARE(ToolConfig::ButtonLoadFileImage, QStringLiteral("LoadImage"));
    QCOMPARE(ToolConfig::ButtonTeachingCamera, QStringLiteral("Camera"));
}

OCUVI_TEST_CLASS(TestCircleBarConfig)
#include "tst_circlebarconfig.moc"
