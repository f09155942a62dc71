/*
 * Tests the recorder's microphone handling against a private sound server whose inputs are created
 * and removed with pactl while the process runs. Each test class starts a server, then the
 * player's audio, and drives singletons that outlive it, so settings and the stored list are put
 * back between uses. A typical test brings the inputs to a wanted set, writes the stored JSON
 * list, has the manager reload it and then handle a device change; the order matters, because the
 * manager also reacts to the engine's own notifications. Results are read from the manager, its
 * signals, the widgets and captured log lines.
 */
#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "RecordControllerFixture.h"
#include "TestSuite.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/voiceSettingWidget.h"
#include "studiodesk/toolbar/volumeAnimationButton.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"
#include "studiodesk/toolbar/NewVoiceSettingWidget.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include "AudioPlayer.h"
#include "capture/CSaTrack.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "platform/UserFolders.h"
#include "VyoExternalMediaManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace RecorderTestKit;

namespace {

// The path contains the current user's id and is worked out on each call, so writer, reader and
// cleanup agree only while that id stays the same.
QString configFile()
{
    return QStringLiteral("%1/recordvideo/%2/restoreMicrophoneInfo.ini")
        .arg(UserFolders::dataDir())
        .arg(VyoEngine::CoreEngine::instance()->getUserId());
}

// Keeps the manager's own order, so comparisons with this list check the order of the entries as
// well as their presence.
QStringList listedIds()
{
    QStringList ids;
    for (const MicrophoneInfo &entryInMicrophoneManager : microphonePropertyManager::getInstance()->getMicrophoneList())
        ids << entryInMicrophoneManager.deviceGuid;
    return ids;
}

// The private sound server's inputs by source name, loaded and unloaded as
// plugging would; "mic" is the server's own.
class Inputs
{
public:
    // Only a reference is kept: plugging and unplugging need the server alive, but destroying this
    // object does not touch it, so a cleanup may reset the server first.
    explicit Inputs(SoundServerProcess &server)
        : m_server(server)
    {
    }

    // Loads a sine source whose source name doubles as the device identifier: settle() looks for
    // the same string in audioInputIds(). A 660 Hz tone gives the input real sound, so level
    // signals have something to report.
    bool plug(const QString &name, const QString &description = QString())
    {
        QStringList arguments{QStringLiteral("load-module"), QStringLiteral("module-sine-source"),
                              QStringLiteral("source_name=") + name, QStringLiteral("frequency=660")};
        // The nested quotes are for the module's argument parser: the single quotes hold the
        // property list together and the double quotes hold a description with spaces, such as Vyo
        // Audio Device.
        if (!description.isEmpty())
            arguments << QStringLiteral("source_properties='device.description=\"%1\"'").arg(description);
        const Run ran = run(QStringLiteral("pactl"), arguments);
        return ran.exitCode == 0;
    }

    // Finds the loaded module whose arguments carry this source name and unloads it by its index.
    // Returns false when no loaded module has the name, which makes settle() fail too.
    bool unplug(const QString &name)
    {
        const Run listed = run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                                        QStringLiteral("modules")});
        for (const QByteArray &line : listed.out.split('\n')) {
            // The name must be followed by a space or end the line, so that unplugging "mic"
            // cannot match a source called "mic2".
            if (line.contains("source_name=" + name.toUtf8() + ' ') || line.endsWith("source_name=" + name.toUtf8()))
                return m_server.unloadModule(line.split('\t').first().toInt());
        }
        return false;
    }

    // Plugs and unplugs until exactly these inputs are present, then lets
    // the change notifications run their course.
    bool settle(const QStringList &wanted)
    {
        // Surplus inputs go first. "mic" gets no special treatment, so settle({}) removes the
        // server's own input as well, and a later settle that wants it loads a sine source under
        // the same name.
        for (const QString &id : audioInputIds()) {
            if (!wanted.contains(id) && !unplug(id))
                return false;
        }
        for (const QString &id : wanted) {
            // "vyo" is the one input given a description, because the tests of the excluded device
            // need it to appear under that display name.
            if (!audioInputIds().contains(id) && !plug(id, id == QLatin1String("vyo") ? QStringLiteral("Vyo Audio Device") : QString()))
                return false;
        }
        // Compared as sets, so the order in which the server reports its inputs does not matter
        // here.
        const auto present = [&wanted] {
            const QStringList ids = audioInputIds();
            return QSet<QString>(ids.begin(), ids.end()) == QSet<QString>(wanted.begin(), wanted.end());
        };
        QElapsedTimer waited;
        waited.start();
        // pactl returning does not mean the enumeration has caught up, so the list is polled every
        // 50 ms until it matches or kWaitMs has passed. qWait keeps the event loop running
        // meanwhile.
        while (!present()) {
            if (waited.elapsed() > kWaitMs)
                return false;
            QTest::qWait(50);
        }
        // The extra 300 ms of event processing lets late change notifications reach the manager
        // now, instead of being counted by a signal spy that the test creates afterwards.
        QTest::qWait(300);
        return true;
    }

private:
    SoundServerProcess &m_server;
};

// A null array means "no stored file": the old one is removed and nothing is written. An empty but
// non-null array would instead create an empty file, so rows that want no file pass QByteArray().
void writeFileInMicrophoneManager(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(configFile()).path());
    QFile::remove(configFile());
    if (content.isNull())
        return;
    QFile file(configFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile destructor closes and flushes the file on return, so a reload that follows reads
    // the whole content.
    file.write(content);
}

// The keys are spelled "mircophone" on purpose: this is the spelling jsonRoundTrip finds in the
// files the manager saves. VolumeBeforeMute and selectedDeviceGuidBeforeNone, which saved files
// also have, are left out here.
QByteArray storedList(const QString &selected, const QJsonArray &entries)
{
    const QJsonObject config{{"selectedDeviceGuid", selected}, {"mircophoneAttributes", entries}};
    return QJsonDocument(QJsonObject{{"mircophoneConfig", config}}).toJson();
}

// jsonRoundTrip compares a saved entry with this object as a whole, so it must have the same four
// keys and value types that the manager writes, no more and no fewer.
QJsonObject entryInMicrophoneManager(const QString &name, const QString &guid, int volume, bool muted = false)
{
    return {{"deviceName", name}, {"deviceGuid", guid}, {"volume", volume}, {"mutestate", muted}};
}

void removeConfigFiles()
{
    const QDir folder(QFileInfo(configFile()).path());
    // The trailing wildcard also catches the ".broken" copy that a reload sets aside. A copy left
    // behind would make the next row of deviceChange see keptAside as true.
    for (const QString &name : folder.entryList({QStringLiteral("restoreMicrophoneInfo.ini*")}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

// The private sound server with its inputs, then the player's audio; empty
// when all started, else what failed.
QString startSound(std::unique_ptr<SoundServerProcess> &server, std::unique_ptr<Inputs> &inputs)
{
    // On failure the server pointer stays set while the inputs stay null; initTestCase then fails
    // and Qt Test skips the test functions that would use them.
    server = std::make_unique<SoundServerProcess>();
    const QString failed = server->start();
    if (!failed.isEmpty())
        return failed;
    // The server has to be running before the player's audio starts, as that is what the player
    // connects to.
    if (VyoExternalMediaManager::instance()->startPlayerAudio(0) != 0)
        return QStringLiteral("the player's audio did not start");
    inputs = std::make_unique<Inputs>(*server);
    recordVideoManager::getInstance()->initAudioPlayer();
    return QString();
}

// The recorder lets its audio go and the stored microphone files go.
void releaseRecorderAudio()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    // Callers run this while their sound server is still up and reset the server only afterwards.
    manager->releaseAudioResource();
    manager->setAudioCreateState(false);
    removeConfigFiles();
    SettingsDataManager::Instance()->setEnableMicAgc(false);
}

} // namespace

// The microphone manager against a private sound server.
class TestMicrophoneManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Rows come from the _data function of the same name. init() runs before each row, not only
    // before each function.
    void deviceChange_data();
    void deviceChange();
    void unplugAllThenPlugOne();
    void switchOffAndOn();
    void firstEmptyEnumerationIgnored();
    void jsonRoundTrip();
    void failedSaveKeepsTheOldFile();

private:
    // Members are destroyed in reverse order, so the inputs go before the server they refer to.
    std::unique_ptr<SoundServerProcess> m_server;
    std::unique_ptr<Inputs> m_inputs;
};

void TestMicrophoneManager::initTestCase()
{
    // The child process runs only failedSaveKeepsTheOldFile, which needs the manager and its file
    // but no inputs. Skipping the sound server leaves m_inputs null there.
    if (TestSuite::inChild())
        return;
    QCOMPARE(startSound(m_server, m_inputs), QString());
}

void TestMicrophoneManager::cleanupTestCase()
{
    if (TestSuite::inChild())
        return;
    releaseRecorderAudio();
    // The track is released after the recorder has let its audio go and before the server
    // disappears.
    CSaTrack::release();
    m_server.reset();
}

void TestMicrophoneManager::init()
{
    // Only the setting and the files are reset. The manager still holds the previous test's list
    // in memory, which is why tests call reloadMicrophoneConfig() themselves.
    SettingsDataManager::Instance()->setEnableMicAgc(false);
    removeConfigFiles();
}

void TestMicrophoneManager::deviceChange_data()
{
    // Columns: the stored file, the inputs plugged in, the automatic gain setting, then the
    // expected list, selection, opening volume and whether the file is set aside. The row names
    // matter: deviceChange compares some of them to run extra checks.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("agc");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("openedAt");   // -1: nothing opened by the first change
    QTest::addColumn<bool>("keptAside");

    const QStringList two{"mic", "second"};
    // With nothing stored, both inputs are listed, the first becomes the selection and opens at
    // 100.
    QTest::newRow("no file") << QByteArray() << two << false << two << "mic" << 100 << false;
    // Automatic gain replaces the opening volume by a fixed 80, which reaches the player as 0.8.
    QTest::newRow("no file, automatic gain") << QByteArray() << two << true << two << "mic" << 80 << false;
    // Only "second" is stored, yet "mic" comes first in the result, so new devices are merged in
    // rather than appended. The stored entry keeps its name and its 40 and stays selected.
    QTest::newRow("stored entry keeps its values")
        << storedList("second", {entryInMicrophoneManager("Old name", "second", 40)}) << two << false << two << "second" << 40 << false;
    QTest::newRow("stored muted entry opens nothing")
        << storedList("mic", {entryInMicrophoneManager("m", "mic", 40, true)}) << two << false << two << "mic" << -1 << false;
    // The stored "x" is not plugged in and the "vyo" input is excluded by its description, so the
    // selection falls to "mic", which is new and gets 100.
    QTest::newRow("virtual input skipped")
        << storedList("x", {entryInMicrophoneManager("Vyo Audio Device", "x", 50)}) << QStringList{"mic", "vyo"} << false
        << QStringList{"mic"} << "mic" << 100 << false;
    // "None" is a valid stored choice: although "mic" is present, it must not be selected in its
    // place.
    QTest::newRow("stored None kept")
        << storedList("None", {entryInMicrophoneManager("m", "mic", 60)}) << two << false << two << "None" << -1 << false;
    QTest::newRow("stored volume 0 becomes 100")
        << storedList("mic", {entryInMicrophoneManager("m", "mic", 0)}) << two << false << two << "mic" << 100 << false;
    // Valid JSON that lacks the section counts as an empty configuration, so defaults apply and no
    // ".broken" copy is made.
    QTest::newRow("without mircophoneConfig") << QByteArray("{\"other\": 1}") << two << false << two << "mic" << 100 << false;
    // Text that cannot be parsed gives the same defaults, but the reload first sets the file aside
    // as ".broken".
    QTest::newRow("not JSON") << QByteArray("{\"mircophoneConfig\": [") << two << false << two << "mic" << 100 << true;
    // Parseable JSON with a number for the selection and an object for the list falls back to the
    // defaults without being set aside.
    QTest::newRow("wrong types")
        << QByteArray("{\"mircophoneConfig\": {\"selectedDeviceGuid\": 5, \"mircophoneAttributes\": {\"a\": 1}}}") << two
        << false << two << "mic" << 100 << false;
    // Two entries for "mic" hold 30 and 70; the first one wins, and the device is listed once.
    QTest::newRow("duplicate identifiers")
        << storedList("mic", {entryInMicrophoneManager("m", "mic", 30), entryInMicrophoneManager("m2", "mic", 70)}) << two << false << two << "mic" << 30 << false;
    // One real entry followed by 5000 for devices that are not plugged in, g0 to g4999. The change
    // must drop all of those and still keep the 55 of "mic".
    QJsonArray huge{entryInMicrophoneManager("m", "mic", 55)};
    for (int i = 0; i < 5000; ++i)
        huge.append(entryInMicrophoneManager("g", QStringLiteral("g%1").arg(i), 50));
    QTest::newRow("huge array") << storedList("mic", huge) << two << false << two << "mic" << 55 << false;
}

void TestMicrophoneManager::deviceChange()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, present);
    QFETCH(bool, agc);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    QFETCH(int, openedAt);
    QFETCH(bool, keptAside);
    // Inputs are settled before the file is written, because the notifications this causes reach
    // the manager too. Written earlier, the test's file could be affected by them before the
    // reload reads it.
    QVERIFY(m_inputs->settle(present));
    SettingsDataManager::Instance()->setEnableMicAgc(agc);
    writeFileInMicrophoneManager(file);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->reloadMicrophoneConfig();
    // Setting a broken file aside is the reload's work, so it is checked before the device change
    // is handled.
    QCOMPARE(QFileInfo::exists(configFile() + QStringLiteral(".broken")), keptAside);

    // The two spies count signals but cannot tell which came first, so the lambdas record the
    // sequence. They are connected after the reload, to see only what the explicit call below
    // emits.
    QStringList order;
    QSignalSpy listSignal(microphones, &microphonePropertyManager::sig_updateMicrophoneListContent);
    QSignalSpy selectionSignal(microphones, &microphonePropertyManager::sig_currentSelectMicrophoneChanged);
    connect(microphones, &microphonePropertyManager::sig_updateMicrophoneListContent, this, [&order] { order << "list"; });
    connect(microphones, &microphonePropertyManager::sig_currentSelectMicrophoneChanged, this, [&order] { order << "selection"; });
    MessageCapture messages;
    microphones->slot_AudioInputChangedFunc();
    // The lambdas hold a reference to the local "order", so they must be gone before this function
    // returns. Using "this" as their context makes it possible to drop both at once; the spies are
    // receivers of their own and stay connected.
    disconnect(microphones, nullptr, this, nullptr);

    QCOMPARE(listedIds(), listed);
    QCOMPARE(microphones->getSelectedDeviceGuid(), selected);
    QCOMPARE(listSignal.count(), 1);
    // A change of selection is optional, but when there is one it comes exactly once and after the
    // list, so that a listener can find the new device in a list already updated.
    if (!selectionSignal.isEmpty())
        QCOMPARE(order, (QStringList{"list", "selection"}));
    // Rebuilds the log line of the opening. For the row with automatic gain it reads:
    // MCMCMC----slotMicrophoneDeviceChanged: "mic" ---iSoundVolume: 80.
    const QString opened = QStringLiteral("MCMCMC----slotMicrophoneDeviceChanged: \"%1\" ---iSoundVolume: %2").arg(selected).arg(openedAt);
    if (openedAt >= 0)
        QVERIFY2(messages.count(opened) >= 1, qPrintable(messages.joined()));
    // Matched by row name: renaming the row in the data function would skip these checks without a
    // failure. The unstored "mic" must get 100 while "second" keeps its 40.
    if (QByteArray(QTest::currentDataTag()) == "stored entry keeps its values") {
        QCOMPARE(microphones->getMicrophoneList().back().deviceName, QStringLiteral("Old name"));
        QCOMPARE(microphones->getVolume("second"), 40);
        QCOMPARE(microphones->getVolume("mic"), 100);
    }
    if (QByteArray(QTest::currentDataTag()) == "stored volume 0 becomes 100")
        QCOMPARE(microphones->getVolume("mic"), 100);
    // The player takes the volume as a fraction, so the fixed 80 shows up as 0.8.
    if (agc)
        QVERIFY(messages.count(QStringLiteral("set_mic_volume return  0 volume 0.8")) >= 1);
}

void TestMicrophoneManager::unplugAllThenPlugOne()
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    // init() removed the stored file, so the list comes from the enumeration alone, in the order
    // mic, second.
    QVERIFY(m_inputs->settle({"mic", "second"}));
    microphones->reloadMicrophoneConfig();
    microphones->slot_AudioInputChangedFunc();
    QCOMPARE(listedIds(), (QStringList{"mic", "second"}));

    QVERIFY(m_inputs->settle({}));
    microphones->slot_AudioInputChangedFunc();
    // With no input left, the list empties, the selection becomes the literal "None" and the state
    // is mic_none, not mic_muted.
    QVERIFY(listedIds().isEmpty());
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("None"));
    QCOMPARE(microphones->getMicState(), mic_none);

    // The engine's own change notification does it.
    QSignalSpy selectionSignal(microphones, &microphonePropertyManager::sig_currentSelectMicrophoneChanged);
    // No explicit call to the change slot here: the notification arrives while settle() processes
    // events. Exactly one change of selection, from "None" to "third", must result.
    QVERIFY(m_inputs->settle({"third"}));
    QCOMPARE(listedIds(), QStringList{"third"});
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("third"));
    QCOMPARE(selectionSignal.count(), 1);
    QCOMPARE(microphones->getVolume("third"), 100);
    QVERIFY(!microphones->getMuteState("third"));
}

void TestMicrophoneManager::switchOffAndOn()
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    BridgeConnector *hub = BridgeConnector::getInstance();
    QVERIFY(m_inputs->settle({"mic", "second"}));
    // "second" is stored as the selection although it is the second entry, so that switching back
    // on can be told apart from simply taking the first device.
    writeFileInMicrophoneManager(storedList("second", {entryInMicrophoneManager("m", "mic", 100), entryInMicrophoneManager("s", "second", 45)}));
    microphones->reloadMicrophoneConfig();
    microphones->slot_AudioInputChangedFunc();
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("second"));

    QSignalSpy selection(microphones, &microphonePropertyManager::sig_currentSelectMicrophoneChanged);
    // The signal is handled synchronously, so its effect can be checked on the next line.
    // Switching off selects "None" and remembers both the device and its volume, here 45.
    emit hub->signalNotifyWidVoiceBtnState(mic_muted);
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("None"));
    QCOMPARE(microphones->getVolumeBeforeMute(), 45);
    emit hub->signalNotifyWidVoiceBtnState(mic_normal);
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("second"));
    QCOMPARE(microphones->getMicState(), mic_normal);
    // One change for off and one for on. The same count is checked again after the unknown states,
    // to show that they emitted nothing.
    QCOMPARE(selection.count(), 2);

    // States beyond the three do nothing, and so does 2.
    emit hub->signalNotifyWidVoiceBtnState(mic_state(2));
    emit hub->signalNotifyWidVoiceBtnState(mic_state(7));
    QCOMPARE(selection.count(), 2);
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("second"));

    // Off, X unplugged, on: the first entry.
    emit hub->signalNotifyWidVoiceBtnState(mic_muted);
    QVERIFY(m_inputs->settle({"mic"}));
    microphones->slot_AudioInputChangedFunc();
    emit hub->signalNotifyWidVoiceBtnState(mic_normal);
    // The remembered "second" is no longer listed, so switching on falls back to the first entry.
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("mic"));

    // Nothing to switch on: the tip.
    QVERIFY(m_inputs->settle({}));
    microphones->slot_AudioInputChangedFunc();
    // The spy is created only after the list has emptied, so the single tip it counts comes from
    // the request to switch on.
    QSignalSpy tip(hub, &BridgeConnector::signal_showTipMsg);
    emit hub->signalNotifyWidVoiceBtnState(mic_normal);
    QCOMPARE(tip.count(), 1);
    QCOMPARE(tip.first().first().toString(), QStringLiteral("No Mic available, please check your device"));
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("None"));
}

// Calls the comparison step directly, three times with no inputs present, to pin how gradually a
// stored device is given up. After a reload the first empty enumeration changes nothing, the
// second turns the selection to "None" but keeps the entry, and the third empties the list. An
// enumeration that is empty just after the start therefore does not lose the stored choice.
void TestMicrophoneManager::firstEmptyEnumerationIgnored()
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    QVERIFY(m_inputs->settle({}));
    writeFileInMicrophoneManager(storedList("mic", {entryInMicrophoneManager("m", "mic", 70)}));
    microphones->reloadMicrophoneConfig();
    microphones->compareRealAndRecordMircophone();
    QCOMPARE(listedIds(), QStringList{"mic"});
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("mic"));
    microphones->compareRealAndRecordMircophone();
    QCOMPARE(listedIds(), QStringList{"mic"});
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("None"));
    microphones->compareRealAndRecordMircophone();
    QVERIFY(listedIds().isEmpty());
}

void TestMicrophoneManager::jsonRoundTrip()
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    // Starts from a file without the section, so the first save shows what an empty configuration
    // looks like on disk.
    writeFileInMicrophoneManager("{\"other\": 1}");
    microphones->reloadMicrophoneConfig();
    QVERIFY(microphones->saveMicrophoneConfig());
    QFile saved(configFile());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject empty = QJsonDocument::fromJson(saved.readAll()).object();
    // Closed because the same QFile is opened again after the next save; opening it while still
    // open would fail.
    saved.close();
    QCOMPARE(empty.value("mircophoneConfig").toObject().value("selectedDeviceGuid").toString(), QString());
    QVERIFY(empty.value("mircophoneConfig").toObject().value("mircophoneAttributes").toArray().isEmpty());

    // The initialisers run name, identifier, muted, volume. "Mic A" is muted with 35 stored, which
    // lets the checks below tell its stored volume from its opening volume.
    microphones->setMicrophoneList({{"Mic A", "a", true, 35}, {"Mic B", "b", false, 100}});
    QString selected = QStringLiteral("b");
    microphones->setSelectedDeviceGuid(selected);
    microphones->setVolumeBeforeMute(35);
    QVERIFY(microphones->saveMicrophoneConfig());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("\n    "));   // indented
    const QJsonObject config = QJsonDocument::fromJson(bytes).object().value("mircophoneConfig").toObject();
    // QJsonObject returns its keys sorted, so this checks the exact set of four keys, with the
    // capital V sorting before the lower-case names.
    QCOMPARE(config.keys(), (QStringList{"VolumeBeforeMute", "mircophoneAttributes", "selectedDeviceGuid",
                                         "selectedDeviceGuidBeforeNone"}));
    QCOMPARE(config.value("selectedDeviceGuidBeforeNone").toString(), QString());
    QCOMPARE(config.value("mircophoneAttributes").toArray().first().toObject(), entryInMicrophoneManager("Mic A", "a", 35, true));

    // A reload takes the file as it is: "a" and "b" are listed although no such inputs exist.
    // Comparing with the real devices is left to the device change.
    microphones->reloadMicrophoneConfig();
    QCOMPARE(listedIds(), (QStringList{"a", "b"}));
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("b"));
    QCOMPARE(microphones->getVolumeBeforeMute(), 35);
    QVERIFY(microphones->getMuteState("a"));
    // A muted device opens at 0 even though 35 is stored for it, and an unknown identifier opens
    // at 100.
    QCOMPARE(microphones->getOpenVolume("a"), 0);
    QCOMPARE(microphones->getOpenVolume("unknown"), 100);
}

// A write that cannot complete (here beyond a file size limit) leaves the
// stored list as it was and says so.
void TestMicrophoneManager::failedSaveKeepsTheOldFile()
{
    // The size limit set below applies to the whole process and, with its hard value lowered too,
    // normally cannot be raised again. The test therefore runs itself in a child process and the
    // parent only judges the output.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestMicrophoneManager", "failedSaveKeepsTheOldFile");
        QVERIFY_CHILD(output);
        return;
    }
    const QByteArray old = storedList("mic", {entryInMicrophoneManager("m", "mic", 70)});
    writeFileInMicrophoneManager(old);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->reloadMicrophoneConfig();
    // 200 entries make a document many times larger than the one-entry file, so that saving it is
    // bound to pass the limit.
    std::vector<MicrophoneInfo> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({QStringLiteral("Microphone %1").arg(i), QStringLiteral("id%1").arg(i), false, 100});
    microphones->setMicrophoneList(many);
    // By default SIGXFSZ ends the process. Ignored, it lets the oversized write return an error,
    // which the save can then report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit is the old file's size plus 16 bytes: the old content still fits, the new one does
    // not.
    const rlimit limit{rlim_t(old.size() + 16), rlim_t(old.size() + 16)};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QVERIFY(!microphones->saveMicrophoneConfig());
    QFile stored(configFile());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // Compared byte by byte, so a truncated or partly overwritten file would show.
    QCOMPARE(stored.readAll(), old);
    // Removed here because cleanupTestCase() returns at once in the child.
    removeConfigFiles();
}

// The controller's microphone player and its audio exceptions.
class TestRecordAudio : public QObject
{
    Q_OBJECT

private slots:
    // There is no init() in this class, so the tests share the recorder's state in the order
    // declared, and each one puts back the settings it changes.
    void initTestCase();
    void cleanupTestCase();
    void noneTwiceClosesOnce();
    void volumeZeroStopsLevelsAndGain();
    void automaticGainGivesFixedVolume();
    void failedOpenFailsTheNextStart();
    void audioExceptionsOnlyWhileRecording_data();
    void audioExceptionsOnlyWhileRecording();

private:
    std::unique_ptr<SoundServerProcess> m_server;
    std::unique_ptr<Inputs> m_inputs;
    // Declared last, so it is destroyed first. cleanupTestCase() follows the same order by
    // resetting it before the audio and the server.
    std::unique_ptr<RecordControllerFixture> m_fixture;
};

void TestRecordAudio::initTestCase()
{
    // The same steps as startSound(), written out because the fixture is created and the inputs
    // are settled before the audio player is initialised.
    m_server = std::make_unique<SoundServerProcess>();
    QCOMPARE(m_server->start(), QString());
    QCOMPARE(VyoExternalMediaManager::instance()->startPlayerAudio(0), 0);
    m_inputs = std::make_unique<Inputs>(*m_server);
    m_fixture = std::make_unique<RecordControllerFixture>();
    QVERIFY(m_inputs->settle({"mic", "second"}));
    removeConfigFiles();
    recordVideoManager::getInstance()->initAudioPlayer();
    microphonePropertyManager::getInstance()->reloadMicrophoneConfig();
    // With no stored file this selects "mic" and opens it at 100, which noneTwiceClosesOnce needs:
    // there must be an open device to close.
    microphonePropertyManager::getInstance()->slot_AudioInputChangedFunc();
}

void TestRecordAudio::cleanupTestCase()
{
    m_fixture.reset();
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->releaseAudioResource();
    manager->setAudioCreateState(false);
    SettingsDataManager::Instance()->setEnableMicAgc(false);
    removeConfigFiles();
    m_server.reset();
}

void TestRecordAudio::noneTwiceClosesOnce()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    QString none = QStringLiteral("None");
    MessageCapture messages;
    manager->slotMicrophoneDeviceChanged(none, 100);
    manager->slotMicrophoneDeviceChanged(none, 100);
    // The first "None" closes the device and stops the level notifications. The second finds it
    // closed already and must not stop them again, so one line is expected, not two.
    QCOMPARE(messages.count(QStringLiteral("MCMCMC---stopVolumeNotify---1")), 1);
    QString mic = QStringLiteral("mic");
    manager->slotMicrophoneDeviceChanged(mic, 60);   // reopens from closed
    QCOMPARE(messages.count(QStringLiteral("MCMCMC---startVolumeNotify")), 1);
}

void TestRecordAudio::volumeZeroStopsLevelsAndGain()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    QString mic = QStringLiteral("mic");
    SettingsDataManager::Instance()->setEnableMicAgc(true);
    // The gain setting is read when the device is changed, so it has to be set before this call
    // and not after.
    manager->slotMicrophoneDeviceChanged(mic, 60);
    QVERIFY(manager->getAudioPlayer()->is_agc_enabled());
    SettingsDataManager::Instance()->setEnableMicAgc(false);
    QueuedSignalSpy levels(manager, &recordVideoManager::audioVolumeChanged);
    MessageCapture messages;
    // A volume of 0 on the same device switches the player's gain off, stops the level
    // notifications and sets the player's volume to 0, all in one call.
    manager->slotMicrophoneDeviceChanged(mic, 0);
    QVERIFY(!manager->getAudioPlayer()->is_agc_enabled());
    QCOMPARE(messages.count(QStringLiteral("MCMCMC---stopVolumeNotify---1")), 1);
    QCOMPARE(messages.count(QStringLiteral("set_mic_volume return  0 volume 0")), 1);
    // Levels measured before the stop may still be on their way. The first 300 ms let them arrive,
    // they are discarded, and the following 400 ms must stay silent.
    QTest::qWait(300);
    levels.clear();
    QTest::qWait(400);
    QCOMPARE(levels.count(), 0);
}

void TestRecordAudio::automaticGainGivesFixedVolume()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    QString mic = QStringLiteral("mic");
    SettingsDataManager::Instance()->setEnableMicAgc(true);
    // Low, middle and full volumes all have to end at 0.8. The capture is created inside the loop,
    // so each volume is counted on its own.
    for (int volume : {1, 37, 100}) {
        MessageCapture messages;
        manager->slotMicrophoneDeviceChanged(mic, volume);
        QCOMPARE(messages.count(QStringLiteral("set_mic_volume return  0 volume 0.8")), 1);
    }
    QueuedSignalSpy levels(manager, &recordVideoManager::audioVolumeChanged);
    // The level display must keep working under automatic gain; two signals show that they repeat.
    QTRY_VERIFY_WITH_TIMEOUT(levels.count() >= 2, kWaitMs);
    // Put back by hand, since no init() resets it before the next test.
    SettingsDataManager::Instance()->setEnableMicAgc(false);
}

// The selected device goes away between its enumeration and the start.
void TestRecordAudio::failedOpenFailsTheNextStart()
{
    recordVideoManager *manager = recordVideoManager::getInstance();
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    QString none = QStringLiteral("None");
    // Closes the current device, so that the next call is a real attempt at opening.
    manager->slotMicrophoneDeviceChanged(none, 0);
    QString ghost = QStringLiteral("no-such-input");
    manager->slotMicrophoneDeviceChanged(ghost, 50);   // fails: code 2

    QString second = QStringLiteral("second");
    // Selected directly and then taken away with unplug() rather than settle(): settle() would
    // wait for the change notification, and the manager could move its selection off the missing
    // device before the start.
    microphones->setSelectedDeviceGuid(second);
    QVERIFY(m_inputs->unplug(second));
    const QString file = m_fixture->recordingFolder("audio") + QStringLiteral("/a_video.mp4");
    QCOMPARE(RecordControllerFixture::startPiece(file), int(recordVideoManager::START_MIC_FAILED));
    // A failed start must not leave the recorder believing that it is recording.
    QVERIFY(!manager->getRecordingState());

    // With the device back and the change handled, the same file can be recorded, which shows that
    // the earlier failure does not stick.
    QVERIFY(m_inputs->settle({"mic", "second"}));
    microphones->slot_AudioInputChangedFunc();
    QCOMPARE(RecordControllerFixture::startPiece(file), 0);
    QTest::qWait(300);
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
}

void TestRecordAudio::audioExceptionsOnlyWhileRecording_data()
{
    // Each row pairs the name of a recorder slot with the error code its signal has to carry.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("code");
    QTest::newRow("capture") << QByteArray("onAudioCaptureException") << 1;
    QTest::newRow("open") << QByteArray("onAudioOpenException") << 2;
    QTest::newRow("output changed") << QByteArray("onAudioOutputChanged") << 3;
    QTest::newRow("microphone data") << QByteArray("onMicDataException") << 4;
}

void TestRecordAudio::audioExceptionsOnlyWhileRecording()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, code);
    recordVideoManager *manager = recordVideoManager::getInstance();
    QSignalSpy exceptions(manager, &recordVideoManager::signal_exceptionRecord);
    MessageCapture messages;
    // Only the recording flag is switched; no recording is started. The slot must log its call in
    // both states but emit the exception only when the flag is set.
    manager->setRecordingState(false);
    // Called by name, so a renamed slot makes invokeMethod return false and fails here. The direct
    // connection runs it before the next check.
    QVERIFY(QMetaObject::invokeMethod(manager, slot.constData(), Qt::DirectConnection));
    QCOMPARE(exceptions.count(), 0);
    // Proves that the slot really ran, so the zero signals above come from the flag and not from a
    // call that never happened.
    QCOMPARE(messages.count(QStringLiteral(">>>>>>>>>>>>>>>recordVideoManager::") + slot), 1);
    manager->setRecordingState(true);
    QVERIFY(QMetaObject::invokeMethod(manager, slot.constData(), Qt::DirectConnection));
    manager->setRecordingState(false);
    QCOMPARE(exceptions.count(), 1);
    QCOMPARE(int(exceptions.first().first().value<EXCEPTIONERRORCODE>()), code);
}

// The voice panel over the same private sound server: what it shows of the
// manager, and what its controls change there and on the recorder.
class TestVoicePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void noMicrophone();
    void automaticGainAtOpening();
    void sliderToZeroKeepsTheDevice();
    void noneAndBack();
    void toolBarSwitchWhileOpen();
    void hotPlugWhileOpen();

private:
    // The panel made for the inputs present, with the stored list.
    NewVoiceSettingWidget *openPanel(const QStringList &present, const QByteArray &stored = QByteArray());
    QStringList entries() const;

    std::unique_ptr<SoundServerProcess> m_server;
    std::unique_ptr<Inputs> m_inputs;
    // Becomes null when the panel is destroyed, so cleanup() deletes nothing twice and copes with
    // a test that never got a panel.
    QPointer<NewVoiceSettingWidget> m_panel;
};

void TestVoicePanel::initTestCase()
{
    if (TestSuite::inChild())
        return;
    QCOMPARE(startSound(m_server, m_inputs), QString());
}

void TestVoicePanel::cleanupTestCase()
{
    if (TestSuite::inChild())
        return;
    releaseRecorderAudio();
    // Opening the panel with automatic gain also switches noise reduction on, a setting that would
    // otherwise outlast this class.
    SettingsDataManager::Instance()->setUseRnn(false);
    m_server.reset();
}

void TestVoicePanel::init()
{
    SettingsDataManager::Instance()->setEnableMicAgc(false);
    SettingsDataManager::Instance()->setUseRnn(false);
    removeConfigFiles();
}

void TestVoicePanel::cleanup()
{
    // Runs after each test, even a failed one, so no panel stays connected to the manager during
    // the next test.
    delete m_panel.data();
}

NewVoiceSettingWidget *TestVoicePanel::openPanel(const QStringList &present, const QByteArray &stored)
{
    // Returns null when the inputs do not settle, which the tests check before using the panel.
    // The panel is built last, so its constructor finds the list and the selection already up to
    // date.
    if (!m_inputs->settle(present))
        return nullptr;
    writeFileInMicrophoneManager(stored);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    microphones->reloadMicrophoneConfig();
    microphones->slot_AudioInputChangedFunc();
    m_panel = new NewVoiceSettingWidget;
    m_panel->show();
    return m_panel;
}

QStringList TestVoicePanel::entries() const
{
    QStringList names;
    auto *box = m_panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"));
    // Reads the texts by stepping the box through its entries and leaves it on the last one,
    // unlike popupEntries(), which goes back.
    for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        names << box->currentText();
    }
    return names;
}

void TestVoicePanel::noMicrophone()
{
    NewVoiceSettingWidget *panel = openPanel({});
    QVERIFY(panel);
    // Without devices the box holds this placeholder alone, without a "None" entry.
    QCOMPARE(entries(), QStringList{QStringLiteral("No microphone detected")});
    QVERIFY(!panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->isEnabled());
    QSignalSpy selection(microphonePropertyManager::getInstance(),
                         &microphonePropertyManager::sig_currentSelectMicrophoneChanged);
    auto *box = panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"));
    // Invokes the box's slot the way a pick would. Index 0 is the placeholder here, not a device,
    // so the selection must not change.
    QMetaObject::invokeMethod(box, "slotCurrentIndexChanged", Q_ARG(int, 0));
    QCOMPARE(selection.count(), 0);
}

// Automatic gain stored on: the device opens at 80 with the slider held and
// noise reduction switched on with it.
void TestVoicePanel::automaticGainAtOpening()
{
    // Set after init() has cleared it and before openPanel(), because both the device change and
    // the new panel depend on it.
    SettingsDataManager::Instance()->setEnableMicAgc(true);
    MessageCapture messages;
    NewVoiceSettingWidget *panel = openPanel({"mic"}, storedList("mic", {entryInMicrophoneManager("m", "mic", 40)}));
    QVERIFY(panel);
    auto *slider = panel->findChild<NewHorizontalSlider *>(QStringLiteral("volumeSlider"));
    QCOMPARE(slider->value(), 80);
    QVERIFY(!panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->isEnabled());
    for (QCheckBox *box : panel->findChildren<QCheckBox *>())
        QVERIFY2(box->isChecked(), qPrintable(box->accessibleName()));
    QCOMPARE(SettingsDataManager::Instance()->isUseRnn(), true);
    QVERIFY(messages.count(QStringLiteral("MCMCMC----slotMicrophoneDeviceChanged: \"mic\" ---iSoundVolume: 80")) >= 2);
    // The 80 is only what the device is opened at. The stored 40 must survive, or the user's own
    // volume would be lost.
    QCOMPARE(microphonePropertyManager::getInstance()->getVolume("mic"), 40);
}

// Down to 0 the device stays selected and unmuted, and the tool bar's
// level display is cleared.
void TestVoicePanel::sliderToZeroKeepsTheDevice()
{
    NewVoiceSettingWidget *panel = openPanel({"mic"}, storedList("mic", {entryInMicrophoneManager("m", "mic", 60)}));
    QVERIFY(panel);
    // Created after the panel has opened, so the single signal counted belongs to the slider's
    // move to 0.
    QSignalSpy waveForm(BridgeConnector::getInstance(), &BridgeConnector::signalRemoveVoiceSetBtnWaveForm);
    auto *slider = panel->findChild<NewHorizontalSlider *>(QStringLiteral("volumeSlider"));
    QCOMPARE(slider->value(), 60);
    slider->setValue(0);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("mic"));
    QCOMPARE(microphones->getVolume("mic"), 0);
    // Differs from the pop-up, where dragging to 0 mutes the device (see
    // dragToZeroMutesAndUnmuteGivesAHundred).
    QVERIFY(!microphones->getMuteState("mic"));
    QCOMPARE(waveForm.count(), 1);
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->text(), QStringLiteral("0"));
}

// "None" keeps the volume for later; the device comes back unmuted, at 100
// when it was stored at 0.
void TestVoicePanel::noneAndBack()
{
    NewVoiceSettingWidget *panel = openPanel({"mic"}, storedList("mic", {entryInMicrophoneManager("m", "mic", 0)}));
    QVERIFY(panel);
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    auto *box = panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"));
    // Index 0 is "mic" and index 1 is "None"; the invocations below rely on these positions.
    QCOMPARE(box->count(), 2);
    auto *slider = panel->findChild<NewHorizontalSlider *>(QStringLiteral("volumeSlider"));
    slider->setValue(35);
    QMetaObject::invokeMethod(box, "slotCurrentIndexChanged", Q_ARG(int, 1));
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("None"));
    QCOMPARE(microphones->getVolumeBeforeMute(), 35);
    QVERIFY(!panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->isEnabled());
    QMetaObject::invokeMethod(box, "slotCurrentIndexChanged", Q_ARG(int, 0));
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("mic"));
    // The 35 set before "None" returns with the device, since a volume above 0 is kept.
    QCOMPARE(slider->value(), 35);
    QVERIFY(panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->isEnabled());

    // The same round trip from 0: coming back at 0 would leave a selected but silent microphone,
    // so 100 is used instead.
    slider->setValue(0);
    QMetaObject::invokeMethod(box, "slotCurrentIndexChanged", Q_ARG(int, 1));
    QMetaObject::invokeMethod(box, "slotCurrentIndexChanged", Q_ARG(int, 0));
    QCOMPARE(microphones->getVolume("mic"), 100);
    QCOMPARE(slider->value(), 100);
}

// The tool bar's switch turns the microphone off while the panel is open.
void TestVoicePanel::toolBarSwitchWhileOpen()
{
    NewVoiceSettingWidget *panel = openPanel({"mic", "second"});
    QVERIFY(panel);
    QSignalSpy style(BridgeConnector::getInstance(), &BridgeConnector::signalChangeVoiceSetBtnStyle);
    emit BridgeConnector::getInstance()->signalNotifyWidVoiceBtnState(mic_muted);
    auto *box = panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"));
    // "None" is the last entry, after the devices, so the panel has to follow the tool bar there.
    QCOMPARE(box->currentIndex(), box->count() - 1);
    QVERIFY(!panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->isEnabled());
    QVERIFY(!style.isEmpty());
    // Several style signals may be sent on the way; what counts is the state the button ends in.
    QCOMPARE(style.last().at(0).value<mic_state>(), mic_muted);
    emit BridgeConnector::getInstance()->signalNotifyWidVoiceBtnState(mic_normal);
    QCOMPARE(box->currentIndex(), 0);
    QVERIFY(panel->findChild<QLineEdit *>(QStringLiteral("volumeEdit"))->isEnabled());
}

// A device plugged in while the panel is open joins its list; the selection stays.
void TestVoicePanel::hotPlugWhileOpen()
{
    NewVoiceSettingWidget *panel = openPanel({"mic"});
    QVERIFY(panel);
    // One device plus "None" makes 2; the plugged device makes 3.
    QCOMPARE(panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"))->count(), 2);
    QVERIFY(m_inputs->settle({"mic", "second"}));
    // Nothing calls the change slot here, so the panel has to learn of the device through the
    // notifications, and the count is polled until they have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"))->count(), 3,
                              kWaitMs);
    QCOMPARE(microphonePropertyManager::getInstance()->getSelectedDeviceGuid(), QStringLiteral("mic"));
    QCOMPARE(panel->findChild<CustomShadowCombox *>(QStringLiteral("microphoneBox"))->currentIndex(), 0);
}

// The earlier interface's microphone pop-up over the same server.
class TestVoicePopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void noDevicesShowsTheNoDeviceState();
    void excludedDeviceIsNeverListed();
    void pickingAMutedDeviceUnmutesIt();
    void dragToZeroMutesAndUnmuteGivesAHundred();
    void automaticGainHoldsEighty();
    void switchesAreLinked();
    void volumeTextsAreChecked();
    void togglesOnAnEmptyListStayQuiet();
    void closeDuringALevelDrainIsSafe();

private:
    // Returned as a QPointer because closing the pop-up deletes it, and a test can then see the
    // pointer turn null.
    QPointer<voiceSettingWidget> filledPopup(const QStringList &present, const QByteArray &stored = QByteArray());
    std::unique_ptr<SoundServerProcess> m_server;
    std::unique_ptr<Inputs> m_inputs;
};

namespace {

// The popup's controls, by the names it gives them.
CustomShadowCombox *deviceBox(const voiceSettingWidget *popup)
{
    // Found by object name: a name that differs from the one the pop-up sets gives a null pointer
    // here.
    return popup->findChild<CustomShadowCombox *>(QStringLiteral("voiceDeviceBox"));
}
HorizontalSlider *volumeSlider(const voiceSettingWidget *popup)
{
    return popup->findChild<HorizontalSlider *>(QStringLiteral("voiceVolumeSlider"));
}
QLineEdit *volumeEdit(const voiceSettingWidget *popup) { return popup->findChild<QLineEdit *>(QStringLiteral("voiceVolumeEdit")); }
QCheckBox *automaticGainBox(const voiceSettingWidget *popup)
{
    return popup->findChild<QCheckBox *>(QStringLiteral("voiceAutoGainBox"));
}
QCheckBox *noiseReductionBox(const voiceSettingWidget *popup)
{
    return popup->findChild<QCheckBox *>(QStringLiteral("voiceNoiseBox"));
}

QStringList popupEntries(voiceSettingWidget *popup)
{
    CustomShadowCombox *box = deviceBox(popup);
    // Reading the texts means moving through the entries, so the index is remembered and restored
    // for the checks that follow.
    const int current = box->currentIndex();
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        entries << box->currentText();
    }
    box->setCurrentIndex(current);
    return entries;
}

} // namespace

void TestVoicePopup::initTestCase()
{
    if (TestSuite::inChild())
        return;
    QCOMPARE(startSound(m_server, m_inputs), QString());
}

void TestVoicePopup::cleanupTestCase()
{
    if (TestSuite::inChild())
        return;
    // Only the recorder's audio is let go here, while the server still answers; the server itself
    // follows.
    releaseRecorderAudio();
    m_server.reset();
}

void TestVoicePopup::init()
{
    SettingsDataManager::Instance()->setEnableMicAgc(false);
    SettingsDataManager::Instance()->setUseRnn(false);
    removeConfigFiles();
}

QPointer<voiceSettingWidget> TestVoicePopup::filledPopup(const QStringList &present, const QByteArray &stored)
{
    // QVERIFY contains a plain return, which does not compile in a function that returns a value,
    // so it sits in a lambda. A failure is recorded, but the pop-up is still built.
    [&] { QVERIFY(m_inputs->settle(present)); }();
    writeFileInMicrophoneManager(stored);
    microphonePropertyManager::getInstance()->reloadMicrophoneConfig();
    microphonePropertyManager::getInstance()->slot_AudioInputChangedFunc();
    QPointer<voiceSettingWidget> popup = new voiceSettingWidget;
    // Fills the pop-up from the manager, whose list the calls above have just brought up to date.
    // The pop-up is not shown; a test that needs it visible does that itself.
    popup->slotAudioInputChanged();
    return popup;
}

void TestVoicePopup::noDevicesShowsTheNoDeviceState()
{
    QPointer<voiceSettingWidget> popup = filledPopup({});
    QCOMPARE(popupEntries(popup), QStringList{QStringLiteral("No microphone detected")});
    // The button is checked when the microphone is off, so having no device looks the same as
    // being muted, with the volume at 0 and the controls disabled.
    QVERIFY(popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->isChecked());
    QCOMPARE(volumeSlider(popup)->value(), 0);
    QCOMPARE(volumeEdit(popup)->text(), QStringLiteral("0"));
    QVERIFY(!volumeSlider(popup)->isEnabled());
    QVERIFY(!volumeEdit(popup)->isEnabled());
    delete popup;
}

void TestVoicePopup::excludedDeviceIsNeverListed()
{
    QPointer<voiceSettingWidget> popup = filledPopup({"mic", "vyo"});
    const QStringList entries = popupEntries(popup);
    // Two inputs are plugged in, but only "mic" and "None" are offered.
    QCOMPARE(entries.size(), 2);
    QVERIFY(!entries.contains(QStringLiteral("Vyo Audio Device")));
    QCOMPARE(entries.last(), QStringLiteral("None"));
    delete popup;
}

void TestVoicePopup::pickingAMutedDeviceUnmutesIt()
{
    QPointer<voiceSettingWidget> popup = filledPopup(
        {"mic", "second"},
        storedList("mic", {entryInMicrophoneManager("m", "mic", 60), entryInMicrophoneManager("s", "second", 0, true)}));
    QCOMPARE(deviceBox(popup)->currentIndex(), 0);
    QCOMPARE(volumeSlider(popup)->value(), 60);
    QSignalSpy looks(popup.data(), &voiceSettingWidget::changeVoiceBtnStyle);
    // "second" is stored muted with volume 0. Picking it clears the mute and replaces the 0 by
    // 100, in the manager as well as in the controls.
    popup->slotComboxIndexChanged(1);
    QCOMPARE(volumeSlider(popup)->value(), 100);
    QCOMPARE(volumeEdit(popup)->text(), QStringLiteral("100"));
    QVERIFY(!popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->isChecked());
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    QCOMPARE(microphones->getSelectedDeviceGuid(), QStringLiteral("second"));
    QVERIFY(!microphones->getMuteState("second"));
    QCOMPARE(microphones->getVolume("second"), 100);
    QVERIFY(!looks.isEmpty());
    QCOMPARE(looks.last().at(0).value<mic_state>(), mic_normal);
    delete popup;
}

void TestVoicePopup::dragToZeroMutesAndUnmuteGivesAHundred()
{
    QPointer<voiceSettingWidget> popup = filledPopup({"mic"});
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    volumeSlider(popup)->setValue(0);
    QVERIFY(popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->isChecked());
    QVERIFY(microphones->getMuteState("mic"));
    QCOMPARE(microphones->getVolume("mic"), 0);
    // There is no volume above 0 left to return to, so switching back on gives 100.
    popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->click();
    QVERIFY(!popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->isChecked());
    QCOMPARE(volumeSlider(popup)->value(), 100);
    QCOMPARE(microphones->getVolume("mic"), 100);
    QVERIFY(!microphones->getMuteState("mic"));
    delete popup;
}

void TestVoicePopup::automaticGainHoldsEighty()
{
    SettingsDataManager::Instance()->setEnableMicAgc(true);
    QPointer<voiceSettingWidget> popup = filledPopup(
        {"mic", "second"},
        storedList("mic", {entryInMicrophoneManager("m", "mic", 60), entryInMicrophoneManager("s", "second", 40)}));
    // Capturing starts once the pop-up is filled, so the line found below comes from the pick of
    // "second" and not from the first device. Its stored 40 gives way to 80.
    MessageCapture messages;
    popup->slotComboxIndexChanged(1);
    QCOMPARE(volumeSlider(popup)->value(), 80);
    QCOMPARE(volumeEdit(popup)->text(), QStringLiteral("80"));
    QVERIFY(!volumeSlider(popup)->isEnabled());
    QVERIFY(!volumeEdit(popup)->isEnabled());
    QVERIFY2(messages.count(QStringLiteral("MCMCMC----slotMicrophoneDeviceChanged: \"second\" ---iSoundVolume: 80")) >= 1,
             qPrintable(messages.joined()));
    delete popup;
}

void TestVoicePopup::switchesAreLinked()
{
    QPointer<voiceSettingWidget> popup = filledPopup({"mic"});
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Switching gain on brings noise reduction with it; switching noise reduction off takes gain
    // away again and frees the slider. Boxes and stored settings must agree at each step.
    automaticGainBox(popup)->setChecked(true);
    QVERIFY(noiseReductionBox(popup)->isChecked());
    QVERIFY(settings->isEnableMicAgc());
    QVERIFY(settings->isUseRnn());
    noiseReductionBox(popup)->setChecked(false);
    QVERIFY(!automaticGainBox(popup)->isChecked());
    QVERIFY(!settings->isEnableMicAgc());
    QVERIFY(!settings->isUseRnn());
    QVERIFY(volumeSlider(popup)->isEnabled());
    delete popup;
}

void TestVoicePopup::volumeTextsAreChecked()
{
    QPointer<voiceSettingWidget> popup = filledPopup({"mic"});
    const QValidator *validator = volumeEdit(popup)->validator();
    for (const auto &[text, accepted] : {std::pair<QString, bool>{"100", true}, {"0", true}, {"101", false},
                                         {"007", false}}) {
        // validate() takes both arguments by non-const reference and may alter them, hence the
        // copies. "101" is above the range and "007" has leading zeros; neither may count as
        // Acceptable.
        QString value = text;
        int position = 0;
        QCOMPARE(validator->validate(value, position) == QValidator::Acceptable, accepted);
    }
    volumeSlider(popup)->setValue(35);
    // Finishing an edit with an empty field restores the slider's 35, while a valid 70 goes the
    // other way, to the slider and the manager.
    volumeEdit(popup)->clear();
    popup->slotEditVolumeOver();
    QCOMPARE(volumeEdit(popup)->text(), QStringLiteral("35"));
    volumeEdit(popup)->setText(QStringLiteral("70"));
    popup->slotEditVolumeOver();
    QCOMPARE(volumeSlider(popup)->value(), 70);
    QCOMPARE(microphonePropertyManager::getInstance()->getVolume("mic"), 70);
    delete popup;
}

void TestVoicePopup::togglesOnAnEmptyListStayQuiet()
{
    QPointer<voiceSettingWidget> popup = filledPopup({});
    QSignalSpy looks(popup.data(), &voiceSettingWidget::changeVoiceBtnStyle);
    // Three clicks, an odd number: a button that merely toggled would start checked and end
    // unchecked, so still being checked shows that each click was undone.
    for (int i = 0; i < 3; ++i)
        popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->click();
    QVERIFY(popup->findChild<volumeAnimationButton *>(QStringLiteral("voiceVolumeButton"))->isChecked());
    QCOMPARE(microphonePropertyManager::getInstance()->getSelectedDeviceGuid(), QStringLiteral("None"));
    // Signals are allowed here, but each one has to report that there is no microphone.
    for (const QList<QVariant> &look : qAsConst(looks))
        QCOMPARE(look.at(0).value<mic_state>(), mic_none);
    delete popup;
}

void TestVoicePopup::closeDuringALevelDrainIsSafe()
{
    QPointer<voiceSettingWidget> popup = filledPopup({"mic"});
    popup->show();
    // With one device, index 1 is "None". Picking it lets the level display run down on a timer,
    // which must still be active when the pop-up closes.
    popup->slotComboxIndexChanged(1);
    QVERIFY(popup->findChild<QTimer *>(QStringLiteral("levelDrainTimer"))->isActive());
    popup->close();
    // Closing deletes the pop-up, though not necessarily at once, so the test waits for the
    // pointer to clear and needs no delete of its own. The 50 ms afterwards give any late timer
    // event the chance to show up.
    QTRY_VERIFY(popup.isNull());
    QTest::qWait(50);
    QCOMPARE(microphonePropertyManager::getInstance()->getSelectedDeviceGuid(), QStringLiteral("None"));
}

// The classes with Q_OBJECT are defined in this source file, so the generated moc code has to be
// included after them, at the end.
OCUVI_TEST_CLASS(TestMicrophoneManager)
OCUVI_TEST_CLASS(TestVoicePopup)
OCUVI_TEST_CLASS(TestRecordAudio)
OCUVI_TEST_CLASS(TestVoicePanel)
#include "tst_microphonemanager.moc"
