// Scene filters: only kind 6 installs a filter and the scene-wide pass, once;
// every call stores the kind's parameter set on the scene thread, and a
// transition step draws with the kind-6 set while the filter is installed.
#include "EngineStopWait.h"
#include "SceneManagerTestAccess.h"
#include "TestSuite.h"
#include "TransitionStep.h"
#include "channel/ChannelFilterTable.h"
#include "gl/OpenglGlobalWorker.h"
#include "gl/TextureBuffer.h"
#include "scene/SceneManager.h"
#include "vyoimage/OpenglImageManager.h"

#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

using ParameterSet = SceneFilterSet::ParameterSet;

// Marks the set of a wait that saw nothing arrive.
const char kNothingStored[] = "nothing stored";

const QSize kFilterArea(160, 120);
// Only a ceiling for waits that poll: they return as soon as their condition holds, so a generous
// value costs time only when a test is failing.
const int kFilterTimeoutMs = TestSuite::guardMs(30000);

QImage filterPicture(const QColor &colour)
{
    QImage picture(kFilterArea, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

// Both pictures are opaque and exactly as large as the step's rectangle. A step drawn without a
// tilt therefore has alpha 255 right up to pixel (0, 0), which is what the alpha checks below
// compare against.
_merge_img_param filterStep(int percent)
{
    _merge_img_param param;
    param.first = filterPicture(Qt::red);
    param.second = filterPicture(Qt::blue);
    param.type = FADE_IN_FADE_OUT;
    param.step = percent;
    param.rect = QRect(QPoint(0, 0), kFilterArea);
    return param;
}

// Fields not set here keep the record's own defaults. kEightKeys expects contrast and saturation
// 0.0, alpha 1.0 and the other two rotations 0.0, so changing those defaults breaks the
// comparisons in this file.
_filter6_param tilted(double rotationX)
{
    _filter6_param record;
    record.scale = 1.5;
    record.brightness = 0.25;
    record.rotationX = rotationX;
    // Not among the eight keys: it reaches the stored set only through setSceneFilterParas with
    // BASIC_IMAGE_PARAS, and adding the filter leaves it out.
    record.cornerRadius = 12;
    return record;
}

// What tilted(30.0) turns into when the filter is added. A record with another rotation does not
// match, which lets a test tell two records apart.
const ParameterSet kEightKeys = {
    {"scale_strength", 1.5},   {"brightness_strength", 0.25}, {"contrast_strength", 0.0},
    {"saturation_strength", 0.0}, {"alpha_strength", 1.0},    {"rotation_x", 30.0},
    {"rotation_y", 0.0},       {"rotation_z", 0.0},
};

ParameterSet withCorner(ParameterSet set)
{
    set["corner_radius"] = 12.0;
    return set;
}

// Owns one running scene for the length of a test. The destructor stops the scene and waits for it
// instead of deleting it, because a stopped scene deletes itself during event processing.
struct FilterScene
{
    SceneManager *scene = new SceneManager(0);

    FilterScene() { scene->setFps(30); }
    ~FilterScene()
    {
        scene->stop();
        waitStopped(scene);
    }
    const SceneFilterSet &filters() const { return SceneManagerTestAccess::sceneFilters(*scene); }
    // The set the scene thread stored for the kind, once it has arrived.
    ParameterSet stored(ImageFilterType kind, const ParameterSet &expected)
    {
        ParameterSet set;
        // Polls, because the set is stored on the scene thread some time after the call returns.
        // On a timeout the marker key is added, so the result differs from every expected set.
        // Without it, a row expecting an empty set would pass although nothing had arrived.
        if (!QTest::qWaitFor([&] { return filters().storedParameters(kind, set) && set == expected; },
                             kFilterTimeoutMs))
            set[kNothingStored] = 0.0;
        return set;
    }
    QImage draw(const _merge_img_param &param) { return drawTransitionStep(scene, param, kFilterTimeoutMs); }
};

} // namespace

class TestSceneFilters : public QObject
{
    Q_OBJECT

private slots:
    void storedSets_data();
    void storedSets();
    void kindSixTwiceMakesOneFilterAndOnePass();
    void removalKeepsTheSetButDrawsWithout();
    void nullRecordsDoNothing();
    void pauseOnlyReleases();
    void transitionDrawsWithTheKindSixSet();
    void installsDuringTransitionTicks();
    void facadeReachesTheScene();
};

// Travels through the data table as an int, like the kind and the code, and storedSets casts all
// three back.
enum class FilterCall { Add, Parameters };

void TestSceneFilters::storedSets_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<ParameterSet>("expected");
    QTest::addColumn<bool>("installed");
    QTest::newRow("add kind 6") << int(FilterCall::Add) << int(BASIC_IMAGE_FILTER) << 0 << kEightKeys << true;
    // No filter is added first in this row: setting the parameters with this code installs the
    // filter and the pass by itself.
    QTest::newRow("kind 6 code 0 adds the corner") << int(FilterCall::Parameters) << int(BASIC_IMAGE_FILTER)
                                                   << int(BASIC_IMAGE_PARAS) << withCorner(kEightKeys) << true;
    // Even for kind 6 the code decides: with this one an empty set is stored and nothing is
    // installed.
    QTest::newRow("kind 6 code 1 stores an empty set")
        << int(FilterCall::Parameters) << int(BASIC_IMAGE_FILTER) << int(SMOOTH_STRENGTH_PARAS) << ParameterSet() << false;
    QTest::newRow("add another kind") << int(FilterCall::Add) << int(SKIN_SMOOTHING_FILTER) << 0 << ParameterSet() << false;
    QTest::newRow("another kind's code")
        << int(FilterCall::Parameters) << int(SKIN_SMOOTHING_FILTER) << int(SMOOTH_STRENGTH_PARAS) << ParameterSet() << false;
}

void TestSceneFilters::storedSets()
{
    QFETCH(int, call);
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(ParameterSet, expected);
    QFETCH(bool, installed);
    FilterScene fixture;
    _filter6_param record = tilted(30.0);
    if (FilterCall(call) == FilterCall::Add)
        fixture.scene->addSceneImageFilter(ImageFilterType(kind), &record);
    else
        fixture.scene->setSceneFilterParas(ImageFilterType(kind), FilterParaType(code), &record);
    // Comes before the other checks so that the scene thread has dealt with the call. Otherwise
    // the rows that expect no filter could pass merely by looking too early.
    QCOMPARE(fixture.stored(ImageFilterType(kind), expected), expected);
    QCOMPARE(fixture.filters().holds(ImageFilterType(kind)), installed);
    QCOMPARE(fixture.filters().globalWorker() != nullptr, installed);
    QCOMPARE(fixture.filters().mask(), installed ? SceneFilterSet::kBasicImageBits : 0u);
}

void TestSceneFilters::kindSixTwiceMakesOneFilterAndOnePass()
{
    FilterScene fixture;
    _filter6_param first = tilted(10.0);
    _filter6_param second = tilted(30.0);
    fixture.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, &first);
    // Read without waiting: the pass must exist when the call returns, while the parameter set
    // arrives later.
    const OpenglGlobalWorker *worker = fixture.filters().globalWorker();
    QVERIFY(worker);
    fixture.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, &second);
    // The first record has rotation 10 and the second 30, so a match with kEightKeys shows that
    // the second set replaced the first.
    QCOMPARE(fixture.stored(BASIC_IMAGE_FILTER, kEightKeys), kEightKeys);
    QCOMPARE(fixture.filters().filterCount(), 1);
    QCOMPARE(fixture.filters().globalWorker(), worker);
}

void TestSceneFilters::removalKeepsTheSetButDrawsWithout()
{
    FilterScene fixture;
    _filter6_param record = tilted(30.0);
    fixture.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, &record);
    // Used only as a wait; the next line does the checking, and it needs the set to have arrived.
    fixture.stored(BASIC_IMAGE_FILTER, kEightKeys);
    QCOMPARE(fixture.filters().transitionParameters(), kEightKeys);
    const OpenglGlobalWorker *worker = fixture.filters().globalWorker();

    // Kinds never installed are not removed; kind 6 goes at the scene's next tick.
    fixture.scene->removeSceneImageFilter(SKIN_SMOOTHING_FILTER);
    fixture.scene->removeSceneImageFilter(BASIC_IMAGE_FILTER);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.filters().holds(BASIC_IMAGE_FILTER), kFilterTimeoutMs);
    // Removal hides the set from transitions, yet storedParameters still returns it below; the
    // pass and its mask bits stay as well.
    QCOMPARE(fixture.filters().transitionParameters(), ParameterSet());
    ParameterSet kept;
    QVERIFY(fixture.filters().storedParameters(BASIC_IMAGE_FILTER, kept));
    QCOMPARE(kept, kEightKeys);
    QCOMPARE(fixture.filters().globalWorker(), worker);
    QCOMPARE(fixture.filters().mask(), SceneFilterSet::kBasicImageBits);
    // Removing a kind that is already gone must be harmless. The step drawn next shows that the
    // scene still works and gives its thread time to handle the request before the count is read.
    fixture.scene->removeSceneImageFilter(BASIC_IMAGE_FILTER);
    QVERIFY(!fixture.draw(filterStep(50)).isNull());
    QCOMPARE(fixture.filters().filterCount(), 0);
}

void TestSceneFilters::nullRecordsDoNothing()
{
    FilterScene fixture;
    fixture.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, nullptr);
    fixture.scene->setSceneFilterParas(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, nullptr);
    // A record of another kind is never read, so none is needed.
    fixture.scene->addSceneImageFilter(WHITENING_FILTER, nullptr);
    // This kind was requested last, so its set serves as a marker. Checking kind 6 without this
    // wait could pass only because the scene thread had not run yet.
    fixture.stored(WHITENING_FILTER, {});
    ParameterSet set;
    QVERIFY(!fixture.filters().storedParameters(BASIC_IMAGE_FILTER, set));
    QCOMPARE(fixture.filters().filterCount(), 0);
    QVERIFY(!fixture.filters().globalWorker());
}

// The pass never gets a frame, so it never makes a context; pausing and
// resuming keep the filter, the set and the pass.
void TestSceneFilters::pauseOnlyReleases()
{
    FilterScene fixture;
    _filter6_param record = tilted(30.0);
    fixture.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, &record);
    fixture.stored(BASIC_IMAGE_FILTER, kEightKeys);
    QVERIFY(!fixture.draw(filterStep(20)).isNull());
    fixture.scene->pauseScene(true, NO_MERGE);
    // The pause has to be seen before resuming. The scene starts out not paused, so the later
    // check for a resumed scene could otherwise pass without any pause having happened.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.scene->isPaused(), kFilterTimeoutMs);
    fixture.scene->pauseScene(false, NO_MERGE);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.scene->isPaused(), kFilterTimeoutMs);
    QVERIFY(fixture.filters().holds(BASIC_IMAGE_FILTER));
    QCOMPARE(fixture.filters().transitionParameters(), kEightKeys);
    QVERIFY(fixture.filters().globalWorker());
    QVERIFY(!fixture.filters().globalWorker()->context());
}

// The tilt of "rotation_x" shows in the step: the same step differs from the
// one drawn with the empty set.
void TestSceneFilters::transitionDrawsWithTheKindSixSet()
{
    FilterScene plain;
    const QImage untilted = plain.draw(filterStep(50));
    QVERIFY(!untilted.isNull());

    FilterScene filtered;
    _filter6_param record = tilted(30.0);
    filtered.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, &record);
    // A step drawn before the set arrives could come out untilted and equal the plain one.
    filtered.stored(BASIC_IMAGE_FILTER, kEightKeys);
    const QImage tiltedStep = filtered.draw(filterStep(50));
    QVERIFY(!tiltedStep.isNull());
    // Images of different sizes also compare unequal, so equal sizes make the next check one of
    // pixels.
    QCOMPARE(tiltedStep.size(), untilted.size());
    QVERIFY(tiltedStep != untilted);
    // The tilt leaves the corners partly uncovered.
    QCOMPARE(untilted.pixelColor(0, 0).alpha(), 255);
    QVERIFY(tiltedStep.pixelColor(0, 0).alpha() < 255);
}

// Installs from one thread while the scene draws and removes: the filter
// map is shared between them.
void TestSceneFilters::installsDuringTransitionTicks()
{
    FilterScene fixture;
    std::atomic<bool> done{false};
    // The thread uses the fixture, the flag and the record by reference or pointer, so it has to
    // be finished before the fixture is destroyed.
    QThread *installer = QThread::create([&] {
        _filter6_param record = tilted(5.0);
        while (!done) {
            fixture.scene->addSceneImageFilter(BASIC_IMAGE_FILTER, &record);
            fixture.scene->removeSceneImageFilter(BASIC_IMAGE_FILTER);
            QThread::msleep(1);
        }
    });
    installer->start();
    // Eleven steps, 0 to 100 percent, each of which must yield a picture while the filter comes
    // and goes.
    for (int percent = 0; percent <= 100; percent += 10)
        QVERIFY(!fixture.draw(filterStep(percent)).isNull());
    done = true;
    QVERIFY(installer->wait(kFilterTimeoutMs));
    delete installer;
    // Zero or one: the installer's last removal may still be waiting for a scene tick. More than
    // one would mean that repeated installs pile up.
    QVERIFY(fixture.filters().filterCount() <= 1);
    QVERIFY(fixture.filters().globalWorker());
}

// The facade's registry is process-wide, so this runs in a child process.
void TestSceneFilters::facadeReachesTheScene()
{
    // The parent only starts this same function in a child and checks its outcome; in the child
    // inChild() is true and the test proper runs.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestSceneFilters", "facadeReachesTheScene"));
        return;
    }
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    QImage picture;
    engine->merge2Images(scene, filterStep(50));
    // Fixes the starting point: before any filter the corner is opaque, so a lower alpha later
    // must come from the parameters set below.
    QTRY_VERIFY_WITH_TIMEOUT(engine->getMerged2Images(scene, picture), kFilterTimeoutMs);
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 255);
    _filter6_param record = tilted(30.0);
    // An id that genSceneFilters did not return here; the call must be survivable and is not what
    // installs the filter in the scene under test.
    engine->addSceneImageFilter(scene + 1, BASIC_IMAGE_FILTER, &record);
    engine->setSceneFilterParas(scene, BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &record);
    // The set reaches the scene between two ticks: steps go on until one shows it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The macro evaluates this again at each poll, so every round asks for a fresh step,
            // and a picture still drawn without the tilt just leads to another round.
            engine->merge2Images(scene, filterStep(50));
            return engine->getMerged2Images(scene, picture) && picture.pixelColor(0, 0).alpha() < 255;
        }(),
        kFilterTimeoutMs);
    engine->removeSceneImageFilter(scene, BASIC_IMAGE_FILTER);
    OpenglImageManager::releaseInstance();
}

OCUVI_TEST_CLASS(TestSceneFilters)
#include "tst_scenefilters.moc"
