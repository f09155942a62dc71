// The registry of mirror areas and counters: the two area lists with their
// exact pair comparison, the selected-item counters and counts by scene
// stored unchanged, and the registry's own companion-app receiver.
#include "studiodesk/channelmanager/mirrorDataManager.h"

#include "capture/CMirrorAndroid.h"

#include "TestSuite.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QtTest>

namespace {

// A step of a row: "+air", "-air", "+and" or "-and" with a scene and channel.
struct RegistryStep
{
    // applyStep() compares this text literally, so a row can use only the four spellings it knows.
    QString op;
    QString sceneId;
    QString channelId;
};

// What a row expects afterwards of one pair under one kind.
struct RegistryCheck
{
    // Only "air" selects the AirPlay list; areaLists() looks up every other value in the
    // companion-app list.
    QString kind;
    QString sceneId;
    QString channelId;
    bool listed;
};

// Returns nothing because QFAIL leaves the enclosing function with a plain return. A failure here
// ends this step only, so the caller's loop still goes on to the next one.
void applyStep(mirrorDataManager *mirrors, const RegistryStep &step)
{
    if (step.op == QLatin1String("+air"))
        mirrors->addAirPlayMirrorChannel(step.sceneId, step.channelId);
    else if (step.op == QLatin1String("-air"))
        mirrors->removeAirPlayMirrorChannel(step.sceneId, step.channelId);
    else if (step.op == QLatin1String("+and"))
        mirrors->addAndroidMirrorChannel(step.sceneId, step.channelId);
    else if (step.op == QLatin1String("-and"))
        mirrors->removeAndroidMirrorChannel(step.sceneId, step.channelId);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step.op));
}

} // namespace

// addColumn() and QFETCH carry the vectors through QVariant, which needs them declared as
// metatypes. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QVector<RegistryStep>)
Q_DECLARE_METATYPE(QVector<RegistryCheck>)

class TestMirrorRegistry : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    // The test framework pairs this with areaLists() by the _data suffix and runs that function
    // once per row.
    void areaLists_data();
    void areaLists();
    void countsByScene();
    void selectedCountersStoredUnchanged();
    void oneInstanceAndMetaType();
    void oneReceiverAtMost();

private:
    // Every pair a row added, removed again so later rows and classes start
    // from what they found.
    QVector<RegistryStep> m_added;
};

// Runs after each row and after a failed check too, so pairs or a receiver left by an aborted test
// do not reach the next one.
void TestMirrorRegistry::cleanup()
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // Takes each step's pair out of both lists whatever its op was, relying on the rule that
    // removing an absent pair changes nothing. For the steps "+and" (s, c) and "-and" (c, s), both
    // pairs are removed from both lists.
    for (const RegistryStep &step : qAsConst(m_added)) {
        mirrors->removeAirPlayMirrorChannel(step.sceneId, step.channelId);
        mirrors->removeAndroidMirrorChannel(step.sceneId, step.channelId);
    }
    m_added.clear();
    mirrors->releaseAndroidMirror();
    CMirrorAndroid::releaseServer();
    // Carries out pending deleteLater() calls now, before the next row starts, instead of whenever
    // an event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMirrorRegistry::areaLists_data()
{
    QTest::addColumn<QVector<RegistryStep>>("steps");
    QTest::addColumn<QVector<RegistryCheck>>("checks");
    // Net growth of each list over the whole row, not the number of add steps: adding one pair
    // twice gives 1, adding and then removing it gives 0.
    QTest::addColumn<int>("airPlayAdded");
    QTest::addColumn<int>("androidAdded");

    const QString s = QStringLiteral("reg-scene");
    const QString c = QStringLiteral("reg-channel");
    QTest::newRow("airplay added twice stands once")
        << QVector<RegistryStep>{{"+air", s, c}, {"+air", s, c}}
        << QVector<RegistryCheck>{{"air", s, c, true}, {"and", s, c, false}} << 1 << 0;
    QTest::newRow("companion added twice stands once")
        << QVector<RegistryStep>{{"+and", s, c}, {"+and", s, c}}
        << QVector<RegistryCheck>{{"and", s, c, true}, {"air", s, c, false}} << 0 << 1;
    // The same ids may stand in both lists at once; taking them out of the AirPlay list must leave
    // the companion entry, hence 0 and 1.
    QTest::newRow("one pair under both kinds, removed from one")
        << QVector<RegistryStep>{{"+air", s, c}, {"+and", s, c}, {"-air", s, c}}
        << QVector<RegistryCheck>{{"air", s, c, false}, {"and", s, c, true}} << 0 << 1;
    // Both removals miss: the first names another channel, the second the right pair in the wrong
    // list.
    QTest::newRow("removing an absent pair changes nothing")
        << QVector<RegistryStep>{{"+air", s, c}, {"-air", s, QStringLiteral("other")}, {"-and", s, c}}
        << QVector<RegistryCheck>{{"air", s, c, true}, {"and", s, c, false}} << 1 << 0;
    QTest::newRow("removed pair is gone")
        << QVector<RegistryStep>{{"+and", s, c}, {"-and", s, c}, {"-and", s, c}}
        << QVector<RegistryCheck>{{"and", s, c, false}} << 0 << 0;
    // "reg-scene" and "REG-SCENE" are two entries, so the list grows by 2, while the upper-case
    // channel, never added, must not be found.
    QTest::newRow("letter case makes another pair")
        << QVector<RegistryStep>{{"+air", s, c}, {"+air", s.toUpper(), c}}
        << QVector<RegistryCheck>{{"air", s, c, true}, {"air", s.toUpper(), c, true},
                                  {"air", s, c.toUpper(), false}} << 2 << 0;
    QTest::newRow("swapped pair is another pair")
        << QVector<RegistryStep>{{"+and", s, c}, {"-and", c, s}}
        << QVector<RegistryCheck>{{"and", s, c, true}, {"and", c, s, false}} << 0 << 1;
}

void TestMirrorRegistry::areaLists()
{
    QFETCH(QVector<RegistryStep>, steps);
    QFETCH(QVector<RegistryCheck>, checks);
    QFETCH(int, airPlayAdded);
    QFETCH(int, androidAdded);

    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // The registry is one instance shared by the whole process and may already hold pairs, so the
    // row is measured against the counts found here.
    const int airPlayBefore = mirrors->airPlayMirrorChannelCount();
    const int androidBefore = mirrors->androidMirrorChannelCount();
    // Recorded before the first step runs, so that cleanup() can undo the row even when a check
    // below returns early.
    m_added = steps;
    for (const RegistryStep &step : steps)
        applyStep(mirrors, step);

    for (const RegistryCheck &check : checks) {
        const bool listed = check.kind == QLatin1String("air")
                                ? mirrors->hasAirPlayMirrorChannel(check.sceneId, check.channelId)
                                : mirrors->hasAndroidMirrorChannel(check.sceneId, check.channelId);
        QVERIFY2(listed == check.listed, qPrintable(check.kind + ' ' + check.sceneId + ' ' + check.channelId));
    }
    // In the letter-case row this means two more AirPlay pairs than before and no more companion
    // pairs.
    QCOMPARE(mirrors->airPlayMirrorChannelCount(), airPlayBefore + airPlayAdded);
    QCOMPARE(mirrors->androidMirrorChannelCount(), androidBefore + androidAdded);
    const QList<mirrorDataManager::ChannelPair> airPlay = mirrors->airPlayMirrorChannels();
    QCOMPARE(airPlay.size(), mirrors->airPlayMirrorChannelCount());
}

// Counts by scene are stored as given, negative ones too; an empty id is
// never stored and reads 0, and reading never adds an entry.
void TestMirrorRegistry::countsByScene()
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    const QString scene = QStringLiteral("reg-count-scene");
    const QString unknown = QStringLiteral("reg-never-written");

    // Written with 5 so that a stored value would show: reading 0 back proves that the write was
    // dropped.
    mirrors->setSelectedAirPlayCountOf(QString(), 5);
    mirrors->setSelectedAndroidCountOf(QString(), 5);
    QCOMPARE(mirrors->selectedAirPlayCountOf(QString()), 0);
    QCOMPARE(mirrors->selectedAndroidCountOf(QString()), 0);
    QCOMPARE(mirrors->selectedAirPlayCountOf(unknown), 0);

    // The two kinds keep separate counts for one scene: after writing 3 here, the companion count
    // still reads 0.
    mirrors->setSelectedAirPlayCountOf(scene, 3);
    QCOMPARE(mirrors->selectedAirPlayCountOf(scene), 3);
    QCOMPARE(mirrors->selectedAndroidCountOf(scene), 0);
    mirrors->setSelectedAndroidCountOf(scene, -2);
    QCOMPARE(mirrors->selectedAndroidCountOf(scene), -2);
    QCOMPARE(mirrors->selectedAirPlayCountOf(scene), 3);
    mirrors->setSelectedAirPlayCountOf(scene, 0);
    QCOMPARE(mirrors->selectedAirPlayCountOf(scene), 0);
    // The lower-case scene holds -2 at this point, so reading 0 shows that scene ids are matched
    // by case.
    QCOMPARE(mirrors->selectedAndroidCountOf(scene.toUpper()), 0);
    // cleanup() does not touch counts, so the test itself leaves both of them at 0.
    mirrors->setSelectedAndroidCountOf(scene, 0);
}

void TestMirrorRegistry::selectedCountersStoredUnchanged()
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // Kept to be put back at the end, as these counters live in the shared registry and cleanup()
    // does not reset them.
    const int airPlay = mirrors->selectedAirPlayMirrorCount();
    const int android = mirrors->selectedAndroidMirrorCount();

    mirrors->setSelectedAirPlayMirrorCount(-1);
    QCOMPARE(mirrors->selectedAirPlayMirrorCount(), -1);
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), android);
    // Set relative to the value found, so the new number is sure to differ from the old one.
    mirrors->setSelectedAndroidMirrorCount(android + 4);
    QCOMPARE(mirrors->selectedAndroidMirrorCount(), android + 4);
    QCOMPARE(mirrors->selectedAirPlayMirrorCount(), -1);

    mirrors->setSelectedAirPlayMirrorCount(airPlay);
    mirrors->setSelectedAndroidMirrorCount(android);
}

void TestMirrorRegistry::oneInstanceAndMetaType()
{
    QCOMPARE(mirrorDataManager::getInstance(), mirrorDataManager::getInstance());
    // The type is looked up by its unqualified name, which succeeds only if it was registered
    // under that spelling.
    const int id = QMetaType::type("mirrorType");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(QMetaType::sizeOf(id), 4);
    // Equal ids show that the short name is an alias of the qualified enum and not a second type.
    QCOMPARE(id, qMetaTypeId<mirrorDataManager::mirrorType>());
}

void TestMirrorRegistry::oneReceiverAtMost()
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // Starts from no receiver, whatever ran before; the restart below must then not create one.
    mirrors->releaseAndroidMirror();
    QVERIFY(mirrors->androidMirror().isNull());
    QVERIFY(mirrors->androidMirrorUrl().isEmpty());
    mirrors->restartAndroidMirror();
    QVERIFY(mirrors->androidMirror().isNull());

    mirrors->initAndroidMirror();
    const QSharedPointer<CMirrorAndroid> first = mirrors->androidMirror();
    QVERIFY(first);
    mirrors->initAndroidMirror();
    QCOMPARE(mirrors->androidMirror(), first);

    QSignalSpy errors(mirrors, &mirrorDataManager::sig_AndroidMirrorError);
    QSignalSpy starts(mirrors, &mirrorDataManager::sig_LumetraMirrorStart);
    QSignalSpy stops(mirrors, &mirrorDataManager::sig_LumetraMirrorStop);
    // Emitted on the receiver itself to see the registry pass each signal on. The second
    // initAndroidMirror() must not have connected again, or each spy would count 2.
    emit first->AndroidMirrorError();
    emit first->AndroidMirrorStart();
    emit first->AndroidMirrorStop();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(stops.count(), 1);

    // The local pointer still holds the receiver, so the null below shows that the registry gave
    // up its share, not that the object is gone.
    mirrors->releaseAndroidMirror();
    QVERIFY(mirrors->androidMirror().isNull());
    QVERIFY(mirrors->androidMirrorUrl().isEmpty());
}

OCUVI_TEST_CLASS(TestMirrorRegistry)
#include "tst_mirrorregistry.moc"
