/*
 * Tests RecordingFormat, which turns two stored numbers and a portrait flag into a picture size, a
 * frame rate and a profile key, and converts to and from the names shown on screen. For the
 * resolution 1 stands for 1080p and 0 for 720p; for the rate 1 stands for 30 fps and 0 for 15.
 * Some tests write raw values to the settings store and read them through SettingsDataManager,
 * others store a format and look at the raw values. The store is shared between tests, so
 * cleanup() puts a known choice back after each one.
 */
#include "studiodesk/RecordingFormat.h"

#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "VyoSettings.h"

#include <QtTest>

namespace {

// The raw keys let the tests store what the typed setters would not take, such as text or an
// invalid value, and read back exactly what store() wrote.
const char kResolutionKey[] = "Preferences/userResolutionType";
const char kFpsKey[] = "Preferences/userFpsType";

} // namespace

// The stored recording choice means what it always meant: users' files keep
// their size, rate and recorder profile.
class TestRecordingFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void storedChoiceKeepsItsMeaning_data();
    void storedChoiceKeepsItsMeaning();
    void storedAgainReadsTheSame_data();
    void storedAgainReadsTheSame();
    void shownNamesMeanTheirChoice_data();
    void shownNamesMeanTheirChoice();
    void choicesListEveryStoredChoiceOnce();
};

void TestRecordingFormat::initTestCase()
{
    // The tests overwrite the recording choice, so nothing may run unless the store belongs to the
    // test program.
    QVERIFY(settingsStoreIsIsolated());
}

void TestRecordingFormat::cleanup()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // 720p, 30 fps and landscape, the same format that the "never stored" row expects from
    // settings without a value.
    settings->setUserResolutionType(0);
    settings->setUserFpsType(1);
    settings->setViewPortrait(false);
}

void TestRecordingFormat::storedChoiceKeepsItsMeaning_data()
{
    QTest::addColumn<QVariant>("resolutionType");
    QTest::addColumn<QVariant>("fpsType");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QString>("key");
    QTest::newRow("1080p 30") << QVariant(1) << QVariant(1) << false << QSize(1920, 1080) << 30 << "hd1080";
    QTest::newRow("1080p 15") << QVariant(1) << QVariant(0) << false << QSize(1920, 1080) << 15 << "hd1080";
    QTest::newRow("720p 30") << QVariant(0) << QVariant(1) << false << QSize(1280, 720) << 30 << "hd720";
    QTest::newRow("720p 15") << QVariant(0) << QVariant(0) << false << QSize(1280, 720) << 15 << "hd720";
    QTest::newRow("1080p 30 portrait") << QVariant(1) << QVariant(1) << true << QSize(1080, 1920) << 30 << "hd1080pv";
    QTest::newRow("1080p 15 portrait") << QVariant(1) << QVariant(0) << true << QSize(1080, 1920) << 15 << "hd1080pv";
    QTest::newRow("720p 30 portrait") << QVariant(0) << QVariant(1) << true << QSize(720, 1280) << 30 << "hd720pv";
    QTest::newRow("720p 15 portrait") << QVariant(0) << QVariant(0) << true << QSize(720, 1280) << 15 << "hd720pv";
    // As a settings file holds them: text.
    QTest::newRow("text values") << QVariant("1") << QVariant("0") << false << QSize(1920, 1080) << 15 << "hd1080";
    // An invalid QVariant stands for a missing value. The defaults differ in kind: the resolution
    // falls back to type 0, 720p, but the rate to type 1, 30 fps.
    QTest::newRow("never stored") << QVariant() << QVariant() << false << QSize(1280, 720) << 30 << "hd720";
    // Only resolution type 1 means 1080p, so 2 gives 720p. A rate type of 5 gives 15 fps, not the
    // default of 30.
    QTest::newRow("out of range") << QVariant(2) << QVariant(5) << false << QSize(1280, 720) << 15 << "hd720";
    // Unlike the 5 above, a rate type of -1 ends at 30 fps, so the two sides of the range are not
    // treated alike.
    QTest::newRow("negative") << QVariant(-1) << QVariant(-1) << false << QSize(1280, 720) << 30 << "hd720";
    // The text "1080" is a number but not a known type, so it gives 720p and not 1080p. "fast" is
    // no number and gives the default 30 fps; read as 0 it would have given 15.
    QTest::newRow("mangled") << QVariant("1080") << QVariant("fast") << true << QSize(720, 1280) << 30 << "hd720pv";
}

void TestRecordingFormat::storedChoiceKeepsItsMeaning()
{
    QFETCH(QVariant, resolutionType);
    QFETCH(QVariant, fpsType);
    QFETCH(bool, portrait);
    QFETCH(QSize, size);
    QFETCH(int, fps);
    QFETCH(QString, key);
    // Goes past SettingsDataManager's setters, so the value arrives in the store just as the row
    // has it.
    VyoSettings::instance()->setSettings(QLatin1String(kResolutionKey), resolutionType);
    VyoSettings::instance()->setSettings(QLatin1String(kFpsKey), fpsType);
    SettingsDataManager::Instance()->setViewPortrait(portrait);
    const RecordingFormat format = RecordingFormat::fromSettings(*SettingsDataManager::Instance());
    QCOMPARE(format.size(), size);
    QCOMPARE(format.fps(), fps);
    QCOMPARE(format.profileKey(), key);
    QCOMPARE(format.isPortrait(), portrait);
    // Unturned, the same choice draws landscape under its plain key.
    const RecordingFormat unturned = format.landscape();
    // For a portrait row such as 1080x1920 the landscape size is 1920x1080; a landscape row must
    // come back unchanged.
    QCOMPARE(unturned.size(), portrait ? size.transposed() : size);
    QCOMPARE(unturned.fps(), fps);
    // Portrait keys are the plain key with "pv" added, so hd1080pv becomes hd1080 and a landscape
    // key stays as it is. remove() changes the local key, which is not needed after this.
    QCOMPARE(unturned.profileKey(), key.remove(QLatin1String("pv")));
    QVERIFY(!unturned.isPortrait());
}

void TestRecordingFormat::storedAgainReadsTheSame_data()
{
    QTest::addColumn<int>("resolutionType");
    QTest::addColumn<int>("fpsType");
    // Makes four rows, named "0 0" to "1 1", one for each pair of valid stored values.
    for (int resolutionType : {0, 1}) {
        for (int fpsType : {0, 1})
            QTest::addRow("%d %d", resolutionType, fpsType) << resolutionType << fpsType;
    }
}

// A choice passed on and stored again leaves the same values in the file.
void TestRecordingFormat::storedAgainReadsTheSame()
{
    QFETCH(int, resolutionType);
    QFETCH(int, fpsType);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The format is made portrait on purpose while the setting is landscape. The last check then
    // shows that store() writes the resolution and rate but leaves the orientation setting alone.
    RecordingFormat::fromStored(resolutionType, fpsType, true).store(*settings);
    QCOMPARE(VyoSettings::instance()->getSettings(QLatin1String(kResolutionKey)).toInt(), resolutionType);
    QCOMPARE(VyoSettings::instance()->getSettings(QLatin1String(kFpsKey)).toInt(), fpsType);
    QCOMPARE(settings->isViewPortrait(), false);
}

void TestRecordingFormat::shownNamesMeanTheirChoice_data()
{
    // The three spellings differ only in case and separator: the settings text has a capital P and
    // @, the picker text a star and capital FPS, the quality text is all lower case with @.
    QTest::addColumn<QString>("settingsText");
    QTest::addColumn<QString>("pickerText");
    QTest::addColumn<QString>("qualityText");
    QTest::addColumn<int>("resolutionType");
    QTest::addColumn<int>("fpsType");
    QTest::newRow("1080p 30") << "1080P@30fps" << "1080p*30FPS" << "1080p@30fps" << 1 << 1;
    QTest::newRow("1080p 15") << "1080P@15fps" << "1080p*15FPS" << "1080p@15fps" << 1 << 0;
    QTest::newRow("720p 30") << "720P@30fps" << "720p*30FPS" << "720p@30fps" << 0 << 1;
    QTest::newRow("720p 15") << "720P@15fps" << "720p*15FPS" << "720p@15fps" << 0 << 0;
}

void TestRecordingFormat::shownNamesMeanTheirChoice()
{
    QFETCH(QString, settingsText);
    QFETCH(QString, pickerText);
    QFETCH(QString, qualityText);
    QFETCH(int, resolutionType);
    QFETCH(int, fpsType);
    const RecordingFormat stored = RecordingFormat::fromStored(resolutionType, fpsType, false);
    // Starts out as portrait while every expected format is landscape, so a parser that returned
    // true without setting the format would fail the comparison, even in the 720p 15 row where
    // size and rate already match.
    RecordingFormat named(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps15, true);
    QVERIFY(RecordingFormat::fromSettingsText(settingsText, &named));
    QCOMPARE(named, stored);
    QVERIFY(RecordingFormat::fromPickerText(pickerText, &named));
    QCOMPARE(named, stored);
    QCOMPARE(stored.settingsText(), settingsText);
    QCOMPARE(stored.pickerText(), pickerText);
    QCOMPARE(stored.qualityText(), qualityText);
    // Each name belongs to its own widget, in its own case.
    QVERIFY(!RecordingFormat::fromSettingsText(pickerText, &named));
    // Lower case turns "1080p*30FPS" into "1080p*30fps", which must be refused: names are matched
    // with their case.
    QVERIFY(!RecordingFormat::fromPickerText(pickerText.toLower(), &named));
}

// The resolution picker's rows, top to bottom.
void TestRecordingFormat::choicesListEveryStoredChoiceOnce()
{
    QStringList rows;
    for (const RecordingFormat &choice : RecordingFormat::choices()) {
        // The rows offer landscape formats; orientation is not part of the choice.
        QVERIFY(!choice.isPortrait());
        rows << choice.pickerText();
    }
    // Comparing the whole list catches a missing, doubled or misplaced row at once. The larger
    // size comes first, and within a size the higher rate.
    QCOMPARE(rows, (QStringList{"1080p*30FPS", "1080p*15FPS", "720p*30FPS", "720p*15FPS"}));
}

OCUVI_TEST_CLASS(TestRecordingFormat)
#include "tst_recordingformat.moc"
