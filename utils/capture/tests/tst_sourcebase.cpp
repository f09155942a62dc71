/*
 * Checks how a capture source hands pictures on: the state it starts with, how a page is fitted to
 * 1280 by 720, what reaches the engine, and what record a transition step yields. PictureSource
 * feeds chosen pictures into the base and reads its state back. The hand-over tests run in a child
 * process: the parent passes a scenario name, runBaseScenario builds the source from it, and the
 * parent compares the recorded submissions with the row. The transition test needs no child, since
 * it reads the record that transitionStep returns.
 */
#include "CFileBase.h"
#include "CSSCaptureType.h"
#include "EngineTrace.h"
#include "TestSuite.h"

#include <QtTest>

namespace {

// A source whose pictures the test sets; it exposes the base's state.
class PictureSource : public CFileBase
{
public:
    QImage picture;
    QImage page;
    // Returned by both getters, so one flag decides whether a picture or a page counts as new.
    bool changed = true;

    bool getImg(QImage &out) override
    {
        out = picture;
        return changed;
    }
    bool getPdfNextPage(QImage &out) override
    {
        out = page;
        return changed;
    }

    using CFileBase::transitionStep;
    void setSourceError(bool error) { m_bSourceError = error; }
    int sceneId() const { return m_iSceneId; }
    int channelId() const { return m_iChannelId; }
    int clipType() const { return m_iClipType; }
    QSize dstSize() const { return QSize(m_iDstWidth, m_iDstHeight); }
    bool hasPartner() const { return m_pToSource || m_pFromSource; }
    bool changedFlag() const { return m_bChanged; }
};

QImage filled(int width, int height, const QColor &colour)
{
    // An alpha channel is needed for the transparent picture, and the same format is later
    // compared with that of the submission.
    QImage picture(width, height, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

// The picture expected wherever a source or its transition partner has nothing to give.
QImage transparent1280()
{
    return filled(1280, 720, Qt::transparent);
}

} // namespace

class TestSourceBase : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAfterConstruction();
    void fitPage_data();
    void fitPage();
    void sendSingleImage_data();
    void sendSingleImage();
    void transitionStep_data();
    void transitionStep();
};

void TestSourceBase::defaultsAfterConstruction()
{
    PictureSource source;
    QCOMPARE(source.sceneId(), 0);
    QCOMPARE(source.channelId(), 0);
    QCOMPARE(source.clipType(), 0);
    QCOMPARE(source.dstSize(), QSize(0, 0));
    QVERIFY(!source.hasPartner());
    QVERIFY(source.changedFlag());
    QCOMPARE(source.getImgRect(), QRect(0, 0, 100, 100));
    QVERIFY(!source.hideState());
    // Without a partner there is nothing to animate, so the answer is false.
    QVERIFY(source.processAnimation(50, QRect(0, 0, 10, 10)) == false);

    CFileBase base;
    QImage untouched = filled(4, 4, Qt::red);
    // The plain base answers true yet leaves the caller's picture at its 4 by 4 size.
    QVERIFY(base.getImg(untouched));
    QCOMPARE(untouched.size(), QSize(4, 4));
}

void TestSourceBase::fitPage_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("band");

    // Scaling 640 to 1280 doubles the height to 960; that exceeds 720, so the page stays whole and
    // gets no band.
    QTest::newRow("taller after scaling: no band") << QSize(640, 480) << QSize(1280, 960) << 0;
    // The factor 1.6 gives 1280 by 640; the 80 rows short of 720 are split into 40 above and 40
    // below.
    QTest::newRow("lower after scaling: two bands") << QSize(800, 400) << QSize(1280, 720) << 40;
    // The width decides: at 1280 the page is returned untouched, although 400 rows are fewer than
    // 720.
    QTest::newRow("already as wide: as it is") << QSize(1280, 400) << QSize(1280, 400) << 0;
    QTest::newRow("empty page") << QSize(0, 0) << QSize(0, 0) << 0;
}

// Asked for 1280 by 720 as the channel item asks.
void TestSourceBase::fitPage()
{
    QFETCH(QSize, page);
    QFETCH(QSize, expected);
    QFETCH(int, band);

    const QImage input = page.isEmpty() ? QImage() : filled(page.width(), page.height(), Qt::red);
    const QImage fitted = CFileBase::fitPage(input, 1280, 720);
    QCOMPARE(fitted.size(), expected);
    // A null picture has no pixels to probe, so the empty row ends here and never reaches
    // sendPdfNextPage.
    if (fitted.isNull())
        return;
    // Equal cache keys mean that both images share the same data, so the page was neither scaled
    // nor copied.
    if (page.width() == 1280)
        QCOMPARE(fitted.cacheKey(), input.cacheKey());
    const QColor bandColour(245, 246, 247, 255);
    const int lastRow = fitted.height() - 1;
    // With a band of 40 in 720 rows, rows 0 to 39 and 680 to 719 are band; the four probes sit on
    // the outer and inner edges of both.
    if (band > 0) {
        QCOMPARE(fitted.pixelColor(0, 0), bandColour);
        QCOMPARE(fitted.pixelColor(1279, band - 1), bandColour);
        QCOMPARE(fitted.pixelColor(0, lastRow - band + 1), bandColour);
        QCOMPARE(fitted.pixelColor(1279, lastRow), bandColour);
    }
    // The first and last rows of the page itself, 40 and 679 in the banded case; with no band
    // these are the corners of the picture.
    QCOMPARE(fitted.pixelColor(0, band), QColor(Qt::red));
    QCOMPARE(fitted.pixelColor(1279, lastRow - band), QColor(Qt::red));

    PictureSource source;
    source.page = input;
    QVERIFY(source.sendPdfNextPage(1280, 720));
}

namespace {

// A share source whose placeholder is missing, so its getImg gives nothing;
// without Q_OBJECT it keeps the share source's class name.
class EmptyShare : public CSSCaptureType
{
public:
    // Scene 7 and channel 8 are the same ids that runBaseScenario gives its other source, so one
    // set of checks serves every row.
    EmptyShare() : CSSCaptureType(7, 8, 0, SSCapture_Screen, 0, {}, false) {}
    // The tick's fetch.
    bool takeImg(QImage &out) override
    {
        out = QImage();
        return true;
    }
};

// Traced in a child process: a source at scene 7, channel 8 whose getImg
// gives a 64 by 36 red picture (or none) with the changed flag asked for.
// The hand-over answers whether a new picture of the source went out.
bool runBaseScenario(const QString &name)
{
    // Tested before the general code because this name also contains "empty". The transparent
    // picture is submitted, but the call must still answer false.
    if (name == QLatin1String("share-empty")) {
        EmptyShare share;
        return !share.sendSingleImage();
    }
    PictureSource source;
    source.setSceneId(7);
    source.setChannelId(8);
    // The words in the name act as switches and can be combined: "picture-unchanged-error" gives a
    // red picture, a false changed flag and a source error.
    source.picture = name.contains(QLatin1String("empty")) ? QImage() : filled(64, 36, Qt::red);
    source.changed = !name.contains(QLatin1String("unchanged"));
    source.setSourceError(name.contains(QLatin1String("error")));
    // True is expected only for a picture that exists and is changed. For "empty" the flag is true
    // but the picture is null, so the expected answer is false.
    const bool handedNew = source.sendSingleImage() == (!source.picture.isNull() && source.changed);
    // A video between two of its frames hands the same picture again: no new one.
    if (name.contains(QLatin1String("twice")))
        return handedNew && !source.sendSingleImage();
    return handedNew;
}

int baseChild(int argc, char **argv)
{
    return EngineTrace::runChild(argc, argv, runBaseScenario);
}

} // namespace

// The mode name must equal the one passed to EngineTrace::run, or the scenario would not reach
// baseChild.
OCUVI_TEST_CHILD_MODE("source-base-trace", baseChild)

void TestSourceBase::sendSingleImage_data()
{
    QTest::addColumn<QString>("scenario");
    // Gives the expected size, format and hash at once; a null image means that no submission is
    // expected.
    QTest::addColumn<QImage>("sent");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("sourceError");
    QTest::addColumn<int>("handOvers");

    // Must match the picture built in runBaseScenario, since the two processes share no image and
    // only the hashes are compared.
    const QImage red = filled(64, 36, Qt::red);
    QTest::newRow("picture, unchanged, source error") << "picture-unchanged-error" << red << false << true << 1;
    QTest::newRow("picture, changed") << "picture" << red << true << false << 1;
    QTest::newRow("the same picture twice") << "picture-twice" << red << true << false << 2;
    QTest::newRow("empty picture: nothing") << "empty" << QImage() << false << false << 0;
    QTest::newRow("empty share: transparent, changed") << "share-empty" << transparent1280() << true << false << 1;
}

void TestSourceBase::sendSingleImage()
{
    QFETCH(QString, scenario);
    QFETCH(QImage, sent);
    QFETCH(bool, changed);
    QFETCH(bool, sourceError);
    QFETCH(int, handOvers);

    QList<EngineTrace::Submission> seen;
    QString failure;
    QVERIFY2(EngineTrace::run("source-base-trace", scenario, seen, failure), qPrintable(failure));
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(seen.size(), handOvers);
    if (sent.isNull())
        return;
    // For the row that sends twice only the first submission is examined; the second is covered by
    // the count and by the child's own answer.
    const EngineTrace::Submission &submission = seen.first();
    QCOMPARE(submission.scene, 7);
    QCOMPARE(submission.channel, 8);
    QCOMPARE(submission.size, sent.size());
    QCOMPARE(submission.format, int(sent.format()));
    QCOMPARE(submission.sampleHash, EngineTrace::hashOf(sent));
    QCOMPARE(submission.isDefault, false);
    QCOMPARE(submission.changed, changed);
    QCOMPARE(submission.sourceError, sourceError);
}

void TestSourceBase::transitionStep_data()
{
    QTest::addColumn<bool>("leaving");
    QTest::addColumn<QImage>("own");
    QTest::addColumn<QImage>("partner");

    // The two pictures differ in size and colour, so a swapped order cannot pass unnoticed.
    const QImage red = filled(32, 18, Qt::red);
    const QImage blue = filled(16, 9, Qt::blue);
    QTest::newRow("leaving, partner has a picture") << true << red << blue;
    QTest::newRow("leaving, partner empty") << true << red << QImage();
    QTest::newRow("arriving, partner has a picture") << false << red << blue;
    QTest::newRow("arriving, both empty") << false << QImage() << QImage();
}

// The record that processAnimation hands to merge2Images.
void TestSourceBase::transitionStep()
{
    QFETCH(bool, leaving);
    QFETCH(QImage, own);
    QFETCH(QImage, partner);

    PictureSource source;
    PictureSource other;
    source.picture = own;
    other.picture = partner;
    // to() makes this source the outgoing one, from() makes it the incoming one.
    QVERIFY(leaving ? source.to(&other) : source.from(&other));
    QVERIFY(source.setAnimation(WIPE));
    source.setDstClipType(2, 640, 360);
    source.setMoveDirection(3);

    const QRect area(0, 0, 1280, 720);
    const _merge_img_param param = source.transitionStep(42, area);
    // Leaving puts the own picture first, arriving puts the partner's first. When leaving with an
    // empty partner, the outgoing picture is the red 32 by 18 one and the incoming one is
    // transparent at 1280 by 720.
    const QImage outgoing = (leaving ? own : partner).isNull() ? transparent1280() : (leaving ? own : partner);
    const QImage incoming = (leaving ? partner : own).isNull() ? transparent1280() : (leaving ? partner : own);
    QCOMPARE(param.first, outgoing);
    QCOMPARE(param.second, incoming);
    QCOMPARE(param.type, WIPE);
    QCOMPARE(param.step, 42);
    QCOMPARE(param.rect, area);
    QCOMPARE(param.clipType, 2);
    QCOMPARE(QSize(param.dstWidth, param.dstHeight), QSize(640, 360));
    QCOMPARE(param.moveDirection, 3);
    QVERIFY(param.channels.isEmpty());
    QVERIFY(source.processAnimation(42, area));

    // After null has been given for both directions, processAnimation answers false again, as for
    // a source just constructed.
    QVERIFY(source.to(nullptr));
    QVERIFY(source.from(nullptr));
    QVERIFY(!source.processAnimation(43, area));
}

OCUVI_TEST_CLASS(TestSourceBase)
#include "tst_sourcebase.moc"
