// The scenario writer thread: bursts fold, failures keep the old file, and a
// save made before the application quits is on disk when it ends.
#include "FileSizeLimit.h"
#include "MessageCapture.h"
#include "ProgramRunner.h"
#include "studiodesk/scenario/ScenarioFileWriter.h"
#include "ScenarioFixture.h"
#include "TestSuite.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include <string>

namespace {

const char kChildWord[] = "--scenario-writer-child";

std::string countDocument(int count)
{
    return "{\"count\": " + std::to_string(count) + "}";
}

// Opens the store on OCUVI_TEST_CACHE_DIR, changes the scene's selected
// channel, quits the application the usual way and is killed at once.
int runQuittingChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("OCUVI_TEST_CACHE_DIR");
    UsingFileInfoManager files([folder] { return folder; });
    EpisodeInfoManager store([folder] { return folder; }, &files);
    store.setSceneChannelSel(0, 2);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    std::raise(SIGKILL);
    return 1;
}

} // namespace

OCUVI_TEST_CHILD_MODE(kChildWord, runQuittingChild)

class TestScenarioFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void burstFoldsIntoFewWrites();
    void failedWriteKeepsPreviousFile();
    void saveBeforeQuitSurvivesKill();
    void documentShowsTheScenarioAsSaved();
};

void TestScenarioFileWriter::burstFoldsIntoFewWrites()
{
    ScenarioFixture fixture;
    ScenarioFileWriter writer;
    for (int count = 1; count <= 100; ++count)
        writer.save(fixture.scenarioPath(), countDocument(count));
    writer.flush();
    QVERIFY2(writer.writeCount() >= 1 && writer.writeCount() <= 2, qPrintable(QString::number(writer.writeCount())));
    QCOMPARE(ScenarioFixture::readFile(fixture.scenarioPath()), QByteArray(countDocument(100).c_str()));
}

// A write beyond RLIMIT_FSIZE fails even for root, the way a full disk would.
void TestScenarioFileWriter::failedWriteKeepsPreviousFile()
{
    ScenarioFixture fixture;
    const QByteArray old(countDocument(1).c_str());
    fixture.writeScenario(old);
    MessageCapture capture;
    ScenarioFileWriter writer;
    {
        FileSizeLimit limit(old.size());
        QVERIFY(limit.isActive());
        writer.save(fixture.scenarioPath(), countDocument(1000000));
        writer.flush();
    }

    QCOMPARE(ScenarioFixture::readFile(fixture.scenarioPath()), old);
    QCOMPARE(capture.count("saving the scenario failed"), 1);
}

void TestScenarioFileWriter::saveBeforeQuitSurvivesKill()
{
    ScenarioFixture fixture;
    ProgramRunner child(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kChildWord)});
    child.setEnvironmentValue(QStringLiteral("OCUVI_TEST_CACHE_DIR"), fixture.cacheDir());
    QVERIFY(child.start());
    QVERIFY(child.waitForFinished(30000));
    const QJsonArray scenes = fixture.savedScenario().value("scenes").toArray();
    QVERIFY2(!scenes.isEmpty(), qPrintable(child.output()));
    QCOMPARE(scenes.at(0).toObject().value("channelSel"), QJsonValue(2));
}

// The document is built on the writer's thread, from the scenario as it was
// when saved: an edit made right after the save is not in that file.
void TestScenarioFileWriter::documentShowsTheScenarioAsSaved()
{
    ScenarioFixture fixture;
    const QString folder = fixture.cacheDir();
    UsingFileInfoManager files([folder] { return folder; });
    EpisodeInfoManager store([folder] { return folder; }, &files);
    ScenarioData &scenario = *store.scenarioData();
    QVERIFY(!scenario.scenes.isEmpty());
    scenario.scenes.first().name = QStringLiteral("Saved name");
    store.saveScenarioInfoToFile();
    scenario.scenes.first().name = QStringLiteral("Later name");
    store.flushSaves();
    const QByteArray written = ScenarioFixture::readFile(fixture.scenarioPath());
    QVERIFY(written.contains("Saved name"));
    QVERIFY(!written.contains("Later name"));
}

OCUVI_TEST_CLASS(TestScenarioFileWriter)
#include "tst_scenariofilewriter.moc"
