// The update state machine against the update host of the test, with signed
// descriptions and packages of its own over a fake installation: the new
// updater, the incremental patch package, its fall-back to the whole-file
// package, a whole-file install that fails (every file put back, then the
// Debian package), the Debian package alone and for an installation this
// user cannot write, the description's refusals.
#include "ExtractArguments.h"
#include "InstallSteps.h"
#include "StageTwoFile.h"
#include "UpdateControl.h"
#include "UpdaterLaunch.h"
#include "UpdateFixture.h"

#include "BsdiffWriter.h"
#include "FakeHelperRecord.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "UnwritableFolder.h"

#include "platform/SignInHandOver.h"
#include "VyoSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QThread>
#include <QtTest>

#include <memory>


namespace {

constexpr int kRunGuardMs = 120000;

const QByteArray kOldNotes = "notes of version 1.0\n";
const QByteArray kNewNotes = "notes of version 1.1, with more to say\n";
const QByteArray kDeb = "!<arch>\ndebian-binary   the new version's package";

// How a run ended.
struct Outcome
{
    bool exited = false;
    QStringList notices;
    QStringList states;
    bool hidden = false;
    int questions = 0;
};

} // namespace

class TestUpdateControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void patchPackageInstalled();
    void failedPatchTakesTheWholeFiles();
    void failedInstallPutsBackEveryFile();
    void debianPackageInstalled_data();
    void debianPackageInstalled();
    void newUpdaterStartedFromItsPackage();
    void unwritableInstallationTakesThePackage();
    void refusedDescriptions_data();
    void refusedDescriptions();
    void descriptionWithoutNewUpdater();

private:
    // The standard description: the Debian package, a new updater for
    // version 0.9 only, and the patch and whole-file packages of 1.0.
    QJsonObject description(const QJsonObject &patchEntry, const QList<ArchiveFixture::Entry> &files);
    QJsonObject patchEntry(const QByteArray &newMd5) const;
    Outcome run(const QString &option, bool agreeToEndCameraUsers = false);
    int requests(const QString &name);
    FakeHelperRecord record(const QString &program) const;
    // The studio's record: it is started without being waited for.
    FakeHelperRecord startedStudio() const;

    std::unique_ptr<UpdateFixture> m_fixture;
    QJsonObject m_linux;
};

void TestUpdateControl::initTestCase()
{
    m_fixture = std::make_unique<UpdateFixture>();
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->failure()));
}

void TestUpdateControl::init()
{
    QVERIFY(m_fixture->server().service().reset());
    QDir(m_fixture->workFolder()).removeRecursively();
    QDir(m_fixture->recordDir()).removeRecursively();
    QDir().mkpath(m_fixture->recordDir());
    QVERIFY(m_fixture->makeInstallation({{"share/notes.txt", kOldNotes}, {"share/old.txt", "obsolete"}}));
    QSettings studio(VyoSettings::storePath(), QSettings::IniFormat);
    studio.clear();
    studio.setValue(QStringLiteral("oldKey"), QStringLiteral("x"));
    studio.setValue(QStringLiteral("Preferences/autoUpdate"), true);
}

void TestUpdateControl::cleanup()
{
    QDir(m_fixture->installFolder()).removeRecursively();
    QDir().mkpath(m_fixture->installFolder());
    ExtractArguments::instance()->autoLoginUrl.clear();
}

QJsonObject TestUpdateControl::patchEntry(const QByteArray &newMd5) const
{
    return {{QStringLiteral("share/notes.txt"),
             QJsonObject{{QStringLiteral("filePatch"), QStringLiteral("share/notes.txt.patch")},
                         {QStringLiteral("oldFileMd5"), QString::fromLatin1(UpdateFixture::md5(kOldNotes))},
                         {QStringLiteral("newFileMd5"), QString::fromLatin1(newMd5)}}}};
}

QJsonObject TestUpdateControl::description(const QJsonObject &patch, const QList<ArchiveFixture::Entry> &files)
{
    QJsonObject platformMember{{QStringLiteral("newestVersion"), QStringLiteral("1.1")}};
    m_fixture->putBytes(QStringLiteral("ocuvi_1.1_amd64.deb"), kDeb, QStringLiteral("installer"), &platformMember);
    QJsonObject fix{{QStringLiteral("fixUpdateUesedVersion"), QJsonArray{QStringLiteral("0.9")}}};
    m_fixture->putPackage(QStringLiteral("updater_1.1"), {UpdateFixture::helperEntry("VyoUpdater")},
                          QStringLiteral("fixUpdatePacket"), &fix);
    platformMember.insert(QStringLiteral("fixUpdatePacket"), fix);
    QJsonObject version{{QStringLiteral("modify"),
                         QJsonObject{{QStringLiteral("patch"), patch},
                                     {QStringLiteral("delete"), QJsonArray{QStringLiteral("share/old.txt")}}}}};
    m_fixture->putPackage(QStringLiteral("patch_1.0_1.1"),
                          {ArchiveFixture::file("share/notes.txt.patch", BsdiffWriter::patch(kOldNotes, kNewNotes))},
                          QStringLiteral("partialPacket"), &version);
    m_fixture->putPackage(QStringLiteral("files_1.0_1.1"), files, QStringLiteral("replacePacket"), &version);
    platformMember.insert(QStringLiteral("partialPacket"), QJsonObject{{QStringLiteral("1.0"), version}});
    const QJsonObject added{{QStringLiteral("LumetraCamVersion"), QStringLiteral("1.1.0.0")},
                            {QStringLiteral("Preferences/autoUpdate"), QStringLiteral("false")}};
    platformMember.insert(QStringLiteral("settings"),
                          QJsonObject{{QStringLiteral("delete"), QJsonArray{QStringLiteral("oldKey")}},
                                      {QStringLiteral("add"), added}});
    return platformMember;
}

Outcome TestUpdateControl::run(const QString &option, bool agreeToEndCameraUsers)
{
    m_fixture->fillRecord(option);
    Outcome outcome;
    QThread worker;
    auto *control = new UpdateControl;
    control->moveToThread(&worker);
    // Made here, it ends on the worker, with the timers and managers it made there.
    connect(&worker, &QThread::finished, control, &QObject::deleteLater);
    worker.start();
    QueuedSignalSpy exits(control, &UpdateControl::updateExitSignal);
    QueuedSignalSpy notices(control, &UpdateControl::updateErrorNoticeSignal);
    QueuedSignalSpy states(control, &UpdateControl::updateStateChangeSignal);
    QueuedSignalSpy hides(control, &UpdateControl::hideUpdateUiSignal);
    connect(control, &UpdateControl::virtualCamQuestionSignal, this, [&] {
        ++outcome.questions;
        control->answerVirtualCamQuestion(agreeToEndCameraUsers);
    }, Qt::QueuedConnection);
    control->startUpdate();
    const bool ended = QTest::qWaitFor([&] { return exits.size() + notices.size() > 0; }, TestSuite::guardMs(kRunGuardMs));
    worker.quit();
    worker.wait();
    QCoreApplication::processEvents();
    if (!ended)
        outcome.notices << QStringLiteral("neither ended nor failed");
    outcome.exited = exits.size() == 1;
    for (const QList<QVariant> &notice : qAsConst(notices))
        outcome.notices << notice.first().toString();
    for (const QList<QVariant> &state : qAsConst(states))
        outcome.states << state.at(1).toString();
    outcome.hidden = hides.size() == 1;
    return outcome;
}

int TestUpdateControl::requests(const QString &name)
{
    return m_fixture->server().requestsFor(QStringLiteral("/content/ocuvi/") + name).size();
}

FakeHelperRecord TestUpdateControl::record(const QString &program) const
{
    return FakeHelperRecord::load(m_fixture->recordDir(), program);
}

FakeHelperRecord TestUpdateControl::startedStudio() const
{
    return FakeHelperRecord::waitFor(m_fixture->recordDir(), UpdateFixture::StudioName, TestSuite::guardMs(30000));
}

// The patch is made from the installed file; the obsolete file goes, the
// settings change but for the update choice, and the studio starts again,
// signed in by the restart convention. Users of the virtual camera are ended
// only after the user agreed. The "-fix" run of the new updater goes on to
// the incremental packages.
void TestUpdateControl::patchPackageInstalled()
{
    QVERIFY(m_fixture->makeInstallation({}, true));
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)), {});
    QJsonObject fix = m_linux.value(QStringLiteral("fixUpdatePacket")).toObject();
    fix.insert(QStringLiteral("fixUpdateUesedVersion"), QJsonArray{QStringLiteral("1.0")});
    m_linux.insert(QStringLiteral("fixUpdatePacket"), fix);
    QVERIFY(m_fixture->putDescription(m_linux));
    qputenv("OCUVI_FAKE_EXIT", "1");
    ExtractArguments::instance()->autoLoginUrl = QStringLiteral("ocuvi://signin?token=SECRET");
    const Outcome outcome = run(QStringLiteral("-fix"), true);
    qunsetenv("OCUVI_FAKE_EXIT");

    QVERIFY2(outcome.exited && outcome.notices.isEmpty(), qPrintable(outcome.notices.join('\n')));
    QCOMPARE(outcome.states.last(), QStringLiteral("Install incremental patch files success"));
    QCOMPARE(m_fixture->installed("share/notes.txt"), kNewNotes);
    QVERIFY(!QFileInfo::exists(m_fixture->installFolder() + "/share/old.txt"));
    QCOMPARE(requests("files_1.0_1.1.zip"), 0);
    QCOMPARE(requests("updater_1.1.zip"), 0);
    QCOMPARE(outcome.questions, 1);
    QCOMPARE(record("LumetraCamAssistant").arguments, QStringList{"-k"});
    const FakeHelperRecord studio = startedStudio();
    QVERIFY(outcome.hidden && studio.valid);
    QCOMPARE(studio.arguments, QStringList({"restart", "0", "0", "ocuvi://signin", "0"}));
    QCOMPARE(studio.environment.value(QLatin1String(SignInHandOver::Variable)), QStringLiteral("ocuvi://signin?token=SECRET"));
    const QSettings settings(VyoSettings::storePath(), QSettings::IniFormat);
    QCOMPARE(settings.value("LumetraCamVersion").toString(), QStringLiteral("1.1.0.0"));
    QVERIFY(!settings.contains("oldKey"));
    QCOMPARE(settings.value("Preferences/autoUpdate").toBool(), true);
    // Only the logs stay in the work folder.
    QCOMPARE(QDir(m_fixture->workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(".log"),
             QDir(m_fixture->workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// A patch whose result is not the new file: the whole-file package instead.
void TestUpdateControl::failedPatchTakesTheWholeFiles()
{
    m_linux = description(patchEntry(UpdateFixture::md5("something else")),
                          {ArchiveFixture::file("share/notes.txt", kNewNotes)});
    QVERIFY(m_fixture->putDescription(m_linux));
    const Outcome outcome = run(QStringLiteral("-call"));

    QVERIFY2(outcome.exited, qPrintable(outcome.notices.join('\n')));
    QVERIFY(outcome.states.contains(QStringLiteral("Generating patch")));
    QCOMPARE(outcome.states.last(), QStringLiteral("Install incremental files success"));
    QVERIFY(requests("files_1.0_1.1.zip") > 0);
    QCOMPARE(m_fixture->installed("share/notes.txt"), kNewNotes);
    const FakeHelperRecord studio = startedStudio();
    QVERIFY(studio.valid);
    QCOMPARE(studio.arguments, QStringList());
}

// The whole files cannot all be copied (a folder where the installation has a
// file): after three attempts every replaced file is put back and every added
// one removed, and the Debian package is installed instead.
void TestUpdateControl::failedInstallPutsBackEveryFile()
{
    QVERIFY(m_fixture->makeInstallation({{"a.txt", "old a"}, {"zz", "a file, not a folder"}}));
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)),
                          {ArchiveFixture::file("a.txt", "new a"), ArchiveFixture::file("b.txt", "added b"),
                           ArchiveFixture::file("zz/inner.txt", "cannot go in")});
    // The installed notes are not those the patch expects: whole files.
    QVERIFY(m_fixture->makeInstallation({{"share/notes.txt", "changed by hand"}}));
    QVERIFY(m_fixture->putDescription(m_linux));
    const Outcome outcome = run(QStringLiteral("-call"));

    QVERIFY2(outcome.exited, qPrintable(outcome.notices.join('\n')));
    QCOMPARE(outcome.states.count(QStringLiteral("Installing incremental files")), 3);
    QVERIFY(outcome.states.contains(QStringLiteral("Install incremental files error")));
    QCOMPARE(m_fixture->installed("a.txt"), QByteArray("old a"));
    QVERIFY(!QFileInfo::exists(m_fixture->installFolder() + "/b.txt"));
    QCOMPARE(m_fixture->installed("zz"), QByteArray("a file, not a folder"));
    QCOMPARE(requests("patch_1.0_1.1.zip"), 0);
    const FakeHelperRecord installer = record(QStringLiteral("pkexec"));
    QVERIFY(installer.valid);
    QCOMPARE(installer.arguments.mid(0, 3), QStringList({"apt-get", "install", "-y"}));
    QCOMPARE(QFileInfo(installer.arguments.value(3)).fileName(), QStringLiteral("ocuvi_1.1_amd64.deb"));
    QVERIFY(startedStudio().valid);
}

void TestUpdateControl::debianPackageInstalled_data()
{
    QTest::addColumn<int>("installerExit");
    QTest::newRow("installed") << 0;
    QTest::newRow("the password prompt dismissed") << 126;
}

// No incremental package for the installed version: the verified Debian
// package goes to the installer command as one argument; the studio starts
// again only when it was installed.
void TestUpdateControl::debianPackageInstalled()
{
    QFETCH(int, installerExit);
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)), {});
    m_linux.insert(QStringLiteral("partialPacket"), QJsonObject{{QStringLiteral("0.9"), QJsonObject()}});
    QVERIFY(m_fixture->putDescription(m_linux));
    qputenv("OCUVI_FAKE_EXIT", QByteArray::number(installerExit));
    const Outcome outcome = run(QStringLiteral("-call"));
    qunsetenv("OCUVI_FAKE_EXIT");

    const FakeHelperRecord installer = record(QStringLiteral("pkexec"));
    QVERIFY(installer.valid);
    QCOMPARE(installer.arguments.size(), 4);
    QCOMPARE(QFileInfo(installer.arguments.at(3)).fileName(), QStringLiteral("ocuvi_1.1_amd64.deb"));
    QVERIFY(requests("ocuvi_1.1_amd64.deb") > 0);
    QCOMPARE(requests("files_1.0_1.1.zip") + requests("patch_1.0_1.1.zip"), 0);
    QCOMPARE(outcome.exited, installerExit == 0);
    QCOMPARE(outcome.notices.size(), installerExit == 0 ? 0 : 1);
    // Not started at all when the install failed.
    QCOMPARE((installerExit == 0 ? startedStudio() : record(UpdateFixture::StudioName)).valid, installerExit == 0);
}

// The version is one the new updater is for: it is started from its checked
// package with the option "-fix", its run arguments in a private file, the
// sign-in address whole only in its environment.
void TestUpdateControl::newUpdaterStartedFromItsPackage()
{
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)), {});
    QJsonObject fix = m_linux.value(QStringLiteral("fixUpdatePacket")).toObject();
    fix.insert(QStringLiteral("fixUpdateUesedVersion"), QJsonArray{QStringLiteral("1.0")});
    m_linux.insert(QStringLiteral("fixUpdatePacket"), fix);
    QVERIFY(m_fixture->putDescription(m_linux));
    ExtractArguments::instance()->autoLoginUrl = QStringLiteral("ocuvi://signin?token=SECRET");
    const Outcome outcome = run(QStringLiteral("-call"));

    QVERIFY2(outcome.exited, qPrintable(outcome.notices.join('\n')));
    const FakeHelperRecord updater = FakeHelperRecord::waitFor(m_fixture->recordDir(), "VyoUpdater", TestSuite::guardMs(30000));
    QVERIFY(updater.valid);
    QCOMPARE(updater.arguments.size(), 1);
    QString json;
    QString why;
    QVERIFY2(StageTwoFile::take(updater.arguments.first(), &json, &why), qPrintable(why));
    const QJsonObject form = QJsonDocument::fromJson(json.toUtf8()).object();
    QCOMPARE(form.value("option").toString(), QStringLiteral("-fix"));
    QCOMPARE(form.value("autoLoginUrl").toString(), QStringLiteral("ocuvi://signin"));
    QCOMPARE(updater.environment.value(QLatin1String(SignInHandOver::Variable)), QStringLiteral("ocuvi://signin?token=SECRET"));
    QCOMPARE(updater.environment.value("LD_LIBRARY_PATH"), UpdaterLaunch::libraryFolder());
    QVERIFY(!record(UpdateFixture::StudioName).valid);
}

// An installation this user cannot write is updated through the package.
void TestUpdateControl::unwritableInstallationTakesThePackage()
{
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)), {});
    QVERIFY(m_fixture->putDescription(m_linux));
    UnwritableFolder locked(m_fixture->installFolder());
    if (!locked.isLocked())
        QSKIP(qPrintable(locked.why()));
    const Outcome outcome = run(QStringLiteral("-call"));
    locked.release();

    QVERIFY2(outcome.exited, qPrintable(outcome.notices.join('\n')));
    QVERIFY(record(QStringLiteral("pkexec")).valid);
    QCOMPARE(requests("files_1.0_1.1.zip") + requests("patch_1.0_1.1.zip"), 0);
}

void TestUpdateControl::refusedDescriptions_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("descriptionRequests");
    QTest::addColumn<QString>("cause");
    QTest::newRow("signed by another key") << "signature" << 1
                                           << "The update description is not signed by the release key";
    QTest::newRow("no installer address") << "installer" << 1
                                          << "The update description names no complete package: its address, MD5, "
                                             "SHA-256 or version is missing or malformed";
    QTest::newRow("new updater without its address") << "fixUpdatePacketUrl" << 1
        << "The update description's new updater (fixUpdatePacket) lacks its address or MD5, or has a malformed digest";
    QTest::newRow("eleven redirects") << "redirects" << 11 << "The download address is invalid";
}

// A description that is not the release's, or lacks the installer: asked
// for once, the run fails with the cause; redirects without end fail at once.
void TestUpdateControl::refusedDescriptions()
{
    QFETCH(QString, fault);
    QFETCH(int, descriptionRequests);
    QFETCH(QString, cause);
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)), {});
    if (fault == QLatin1String("installer"))
        m_linux.remove(QStringLiteral("installerUrl"));
    if (fault == QLatin1String("fixUpdatePacketUrl")) {
        QJsonObject fix = m_linux.value(QStringLiteral("fixUpdatePacket")).toObject();
        fix.remove(fault);
        m_linux.insert(QStringLiteral("fixUpdatePacket"), fix);
    }
    QVERIFY(m_fixture->putDescription(m_linux));
    if (fault == QLatin1String("signature"))
        QVERIFY(m_fixture->server().putContent(QStringLiteral("update.json.sig"), TestSigningKey().sign("other")));
    if (fault == QLatin1String("redirects")) {
        QVERIFY(m_fixture->server().service().script(QJsonObject{{"path", "/content/update.json"}, {"status", 302},
                                                                 {"times", 0},
                                                                 {"headers", QJsonObject{{"Location", "/content/update.json"}}}}));
    }
    const Outcome outcome = run(QStringLiteral("-call"));

    QVERIFY(!outcome.exited);
    QCOMPARE(outcome.notices, QStringList{cause});
    QCOMPARE(m_fixture->server().requestsFor(QStringLiteral("/content/update.json")).size(), descriptionRequests);
    QCOMPARE(requests("ocuvi_1.1_amd64.deb"), 0);
}

// No new updater is offered: the incremental package is installed as usual.
void TestUpdateControl::descriptionWithoutNewUpdater()
{
    m_linux = description(patchEntry(UpdateFixture::md5(kNewNotes)), {});
    m_linux.remove(QStringLiteral("fixUpdatePacket"));
    QVERIFY(m_fixture->putDescription(m_linux));
    const Outcome outcome = run(QStringLiteral("-call"));

    QVERIFY2(outcome.exited && outcome.notices.isEmpty(), qPrintable(outcome.notices.join('\n')));
    QCOMPARE(m_fixture->installed("share/notes.txt"), kNewNotes);
    QVERIFY(startedStudio().valid);
}

OCUVI_TEST_CLASS(TestUpdateControl)
#include "tst_updatecontrol.moc"
