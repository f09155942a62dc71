// The effect contract between the studio and the engine: records read into
// parameter sets and requests, the requests queued into a live channel (the
// stand-alone background operators included), the sticker layout table and
// the library's data folder.
#include "TestSuite.h"
#include "background/BgOperatorBase.h"
#include "beauty/StickerLayoutTable.h"
#include "channel/ImageFilters.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>

namespace {

using Request = ChannelFilterTable::Request;
using Set = ChannelFilterTable::ParameterSet;

// Only a guard: a channel loads its face and background models on its
// thread first, which takes half a minute on a loaded machine.
const int kChannelGuardMs = 60000;

// One live channel out of any scene, ended with the fixture.
struct LiveChannel
{
    LiveChannel()
        : channel(new ImageFilters(41, nextId(), false))
        , thread(channel->workerThread())
    {
    }

    ~LiveChannel()
    {
        channel->stop();
        channel->waitThreadStop();
        QTRY_VERIFY_WITH_TIMEOUT(channel.isNull() && thread.isNull(), TestSuite::guardMs(kChannelGuardMs));
    }

    // Serves this thread's events meanwhile: a GL worker made on the
    // channel thread has its surface made here.
    bool waitKinds(const std::vector<int> &kinds) const
    {
        return QTest::qWaitFor([&] { return channel->installedKinds() == kinds; },
                               TestSuite::guardMs(kChannelGuardMs));
    }

    // Runs job on the channel's thread, between two of its frames.
    bool onChannelThread(const std::function<void(ImageFilters *)> &job) const
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        ImageFilters *target = channel;
        QMetaObject::invokeMethod(target, [job, done, target] {
            job(target);
            *done = true;
        });
        return QTest::qWaitFor([&done] { return done->load(); }, TestSuite::guardMs(kChannelGuardMs));
    }

    static int nextId()
    {
        static int id = 900;
        return id++;
    }

    QPointer<ImageFilters> channel;
    QPointer<QThread> thread;
};

} // namespace

class TestFilterContract : public QObject
{
    Q_OBJECT

private slots:
    void parameterRecords();
    void addRecords();
    void requestsReachTheChannel();
    void resetRemovesEveryInstalledKind();
    void standaloneBackgroundOperators();
    void stickerLayout();
    void dataFolder();
};

// Each row: a record, what it asks for and the parameter set it yields.
void TestFilterContract::parameterRecords()
{
    _filter3_param lips;
    lips.strength = 40;
    _filter2_param smoothing;
    smoothing.strength = 30;
    smoothing.isFaceDetect = false;
    _filter6_param basic;
    basic.isMirrored = 1;
    basic.scale = 25;
    _virtual_background_param noPicture;
    _virtual_background_param blurOnly;
    blurOnly.isBgBlured = true;
    _filter5_param sticker;
    sticker.path = "/stickers/pig.png";
    _filter7_param hsv;
    hsv.hsvH = 75;
    _virtual_avatar_param avatar;
    avatar.isPaused = true;

    struct Row
    {
        const char *name;
        int kind;
        int code;
        const void *record;
        bool add;
        bool faceDetect;
        bool picture;
        size_t keys;
    };
    const Row rows[] = {
        {"red lips ignore the record's flag", RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, &lips, true, true, false, 1},
        {"smoothing takes the record's flag", SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, &smoothing, true, false,
         false, 1},
        {"smoothing under the whitening code", SKIN_SMOOTHING_FILTER, WHITENING_STRENGTH_PARAS, &smoothing, false,
         false, false, 0},
        {"basic picture", BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &basic, true, false, false, 21},
        {"basic picture under a strength code", BASIC_IMAGE_FILTER, SMOOTH_STRENGTH_PARAS, &basic, false, false,
         false, 0},
        {"background without a picture", VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &noPicture,
         true, false, false, 0},
        {"blur alone asks for the picture", VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &blurOnly,
         true, false, true, 0},
        {"green-screen key", VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS, &noPicture, true, false, false,
         3},
        {"sticker", STICKER_FILTER, STICKER_PATH_PARAS, &sticker, true, true, true, 0},
        {"HSV key adds nothing", HSV_BACKGROUND_FILTER, HSV_KEY_PARAS, &hsv, false, false, false, 3},
        {"avatar", AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar, true, false, false, 0},
        {"unknown kind", 11, 0, &basic, false, false, false, 0},
    };
    for (const Row &row : rows) {
        const Request request = ChannelFilterTable::readParameterRecord(row.kind, row.code, row.record);
        QVERIFY2(request.add == row.add, row.name);
        QVERIFY2(request.faceDetect == row.faceDetect, row.name);
        QVERIFY2(request.sendPicture == row.picture, row.name);
        QVERIFY2(request.sendParameters, row.name);
        QVERIFY2(request.parameters.size() == row.keys, row.name);
    }

    const Set mirrored = ChannelFilterTable::readParameterRecord(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &basic)
                             .parameters;
    QCOMPARE(mirrored.at("is_mirrored"), 1.0);
    QCOMPARE(mirrored.at("scale_strength"), 25.0);
    QCOMPARE(mirrored.at("alpha_strength"), 1.0);
    const Request key = ChannelFilterTable::readParameterRecord(VIRTUAL_BACKGROUND_FILTER,
                                                                VIRTUAL_BACKGROUND_KEY_PARAS, &noPicture);
    QCOMPARE(key.parameters, (Set{{"similarity", 400}, {"smoothness", 80}, {"spill", 100}}));
    const Request blur = ChannelFilterTable::readParameterRecord(VIRTUAL_BACKGROUND_FILTER,
                                                                 VIRTUAL_BACKGROUND_PICTURE_PARAS, &blurOnly);
    QVERIFY(blur.picture.path.empty() && blur.picture.blur);
    const Request paused = ChannelFilterTable::readParameterRecord(AVATAR_3D_FILTER, AVATAR_3D_PARAS, &avatar);
    QVERIFY(paused.initAvatar && paused.avatar.paused);
    QVERIFY(ChannelFilterTable::readParameterRecord(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, nullptr).parameters.empty());
}

void TestFilterContract::addRecords()
{
    _filter10_param picture;
    picture.bgImgPath = "/backgrounds/sea.png";
    const Request pictureOnly = ChannelFilterTable::readAddRecord(BACKGROUND_PICTURE_FILTER, &picture);
    QVERIFY(pictureOnly.sendPicture);
    QVERIFY(!pictureOnly.sendParameters);
    QVERIFY(!ChannelFilterTable::entersTable(BACKGROUND_PICTURE_FILTER));

    _virtual_avatar_param avatar;
    avatar.bgImgPath = "/backgrounds/room.png";
    QVERIFY(!ChannelFilterTable::readAddRecord(AVATAR_3D_FILTER, &avatar).sendAvatar);
    avatar.modelPath = "model.bin";
    QVERIFY(ChannelFilterTable::readAddRecord(AVATAR_3D_FILTER, &avatar).sendAvatar);

    _filter3_param lips;
    QVERIFY(!ChannelFilterTable::readAddRecord(RED_LIPS_FILTER, &lips).faceDetect);

    const Request unknown = ChannelFilterTable::readAddRecord(42, &lips);
    QVERIFY(!unknown.add);
    QVERIFY(unknown.parameters.empty());
}

void TestFilterContract::requestsReachTheChannel()
{
    LiveChannel live;
    ImageFilters *channel = live.channel;
    QSignalSpy adds(channel, &ImageFilters::AddImageFilter);
    QSignalSpy pictures(channel, &ImageFilters::UpdateBgImg);

    _virtual_background_param background;
    background.bgImgPath = "/backgrounds/sea.png";
    channel->setFilterParas(VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS, &background);
    background.similarity = 300;
    channel->setFilterParas(VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS, &background);
    QCOMPARE(pictures.count(), 1);
    QCOMPARE(adds.count(), 2);
    Set set;
    QVERIFY(channel->filterParameters(VIRTUAL_BACKGROUND_FILTER, set));
    QCOMPARE(set.at("similarity"), 300.0);

    _filter3_param lips;
    channel->setFilterParas(RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, &lips);
    QCOMPARE(adds.last().at(1).toBool(), true);

    _filter6_param basic;
    channel->setFilterParas(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &basic);
    QVERIFY(live.waitKinds({RED_LIPS_FILTER, BASIC_IMAGE_FILTER, VIRTUAL_BACKGROUND_FILTER}));
    // A pair without a row empties the kind's set and adds nothing.
    channel->setFilterParas(BASIC_IMAGE_FILTER, SMOOTH_STRENGTH_PARAS, &basic);
    QVERIFY(channel->filterParameters(BASIC_IMAGE_FILTER, set));
    QVERIFY(set.empty());

    _filter10_param picture;
    channel->addFilterWithParams(BACKGROUND_PICTURE_FILTER, &picture);
    QVERIFY(!channel->filterParameters(BACKGROUND_PICTURE_FILTER, set));

    channel->removeFilter(RED_LIPS_FILTER);
    QVERIFY(!channel->filterParameters(RED_LIPS_FILTER, set));
    QVERIFY(live.waitKinds({BASIC_IMAGE_FILTER, VIRTUAL_BACKGROUND_FILTER}));
}

void TestFilterContract::resetRemovesEveryInstalledKind()
{
    LiveChannel live;
    ImageFilters *channel = live.channel;
    _filter2_param smoothing;
    _filter6_param basic;
    channel->setFilterParas(SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, &smoothing);
    channel->setFilterParas(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &basic);
    QVERIFY(live.waitKinds({SKIN_SMOOTHING_FILTER, BASIC_IMAGE_FILTER}));

    QSignalSpy removals(channel, &ImageFilters::RemoveImageFilter);
    channel->removeAllFilters();
    QCOMPARE(removals.count(), 2);
    QCOMPARE(removals.at(0).at(0).toInt(), int(SKIN_SMOOTHING_FILTER));
    QCOMPARE(removals.at(1).at(0).toInt(), int(BASIC_IMAGE_FILTER));
    QVERIFY(live.waitKinds({}));
}

// Kinds 7, 8 and 9 get an operator each on the channel thread, which takes
// the parameters and background requests sent for its kind and is deleted on
// removal; the chain still passes the channel's pictures through untouched.
void TestFilterContract::standaloneBackgroundOperators()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("room.png");
    QImage room(48, 36, QImage::Format_RGB888);
    room.fill(Qt::blue);
    QVERIFY(room.save(path));
    LiveChannel live;
    ImageFilters *channel = live.channel;
    _filter7_param hsv;
    hsv.hsvH = 240;
    hsv.hsvS = 110;
    hsv.hsvV = 130;
    hsv.bgImgPath = path.toStdString();
    channel->addFilterWithParams(HSV_BACKGROUND_FILTER, &hsv);
    _filter8_param rgb;
    rgb.rgbR = 10;
    rgb.similarity = 300;
    rgb.bgImgPath = path.toStdString();
    channel->addFilterWithParams(RGB_BACKGROUND_FILTER, &rgb);
    _filter10_param edge;
    edge.bgImgPath = path.toStdString();
    channel->addFilterWithParams(EDGE_COLOR_BACKGROUND_FILTER, &edge);
    QVERIFY(live.waitKinds({HSV_BACKGROUND_FILTER, RGB_BACKGROUND_FILTER, EDGE_COLOR_BACKGROUND_FILTER}));

    QPointer<BgOperatorBase> ops[3];
    Set hsvSet;
    Set rgbSet;
    QSize pictures[3];
    bool basicHasNone = false;
    QVERIFY(live.onChannelThread([&](ImageFilters *c) {
        for (int i = 0; i < 3; ++i) {
            ops[i] = c->backgroundOperator(HSV_BACKGROUND_FILTER + i);
            pictures[i] = ops[i] ? ops[i]->getBgImage().size() : QSize();
        }
        if (ops[0] && ops[1]) {
            hsvSet = ops[0]->getFilterParas();
            rgbSet = ops[1]->getFilterParas();
        }
        basicHasNone = !c->backgroundOperator(BASIC_IMAGE_FILTER);
    }));
    QVERIFY(basicHasNone);
    QVERIFY(ops[0] && ops[1] && ops[2]);
    QCOMPARE(QString(ops[0]->metaObject()->className()), QString("HsvBgOperator"));
    QCOMPARE(QString(ops[1]->metaObject()->className()), QString("OpenglBgOperator"));
    QCOMPARE(QString(ops[2]->metaObject()->className()), QString("EdgeColorBgOperator"));
    QCOMPARE(hsvSet.at("hMax"), 255.0);
    QCOMPARE(hsvSet.at("hMin"), 220.0);
    QCOMPARE(rgbSet.at("rgb_r"), 10.0);
    QCOMPARE(rgbSet.at("similarity"), 300.0);
    for (const QSize &size : pictures)
        QCOMPARE(size, QSize(48, 36));

    QImage frame(64, 48, QImage::Format_RGBA8888);
    frame.fill(QColor(0, 255, 0));
    channel->setInputFrame(frame, false, true, false);
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT(channel->readOutput(shown) && !shown.isNull(), TestSuite::guardMs(kChannelGuardMs));
    QCOMPARE(shown, frame);

    channel->removeFilter(HSV_BACKGROUND_FILTER);
    channel->removeFilter(RGB_BACKGROUND_FILTER);
    channel->removeFilter(EDGE_COLOR_BACKGROUND_FILTER);
    // The channel may have entered its no-filter marker (kind 0) by then.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const std::vector<int> kinds = channel->installedKinds();
            return kinds.empty() || kinds == std::vector<int>{NO_IMAGE_FILTER};
        },
        TestSuite::guardMs(kChannelGuardMs)));
    QTRY_VERIFY_WITH_TIMEOUT(ops[0].isNull() && ops[1].isNull() && ops[2].isNull(),
                             TestSuite::guardMs(kChannelGuardMs));
}

void TestFilterContract::stickerLayout()
{
    const QJsonObject pig = StickerLayoutTable::entry("pig");
    QCOMPARE(pig.value("offset_x_scale_factor").toDouble(), -0.05);
    QCOMPARE(pig.value("offset_y_scale_factor").toDouble(), 2.0);
    QVERIFY(!pig.contains("sticker_anchor_x"));
    QCOMPARE(StickerLayoutTable::entry("beret").value("sticker_anchor_x").toDouble(), 0.515);
    QVERIFY(StickerLayoutTable::entry("crown").isEmpty());
    QCOMPARE(QJsonDocument::fromJson(StickerLayoutTable::text()).object().size(), 33);
}

void TestFilterContract::dataFolder()
{
    QVERIFY(QString::fromStdString(g_appdata_dir).endsWith("/Ocuvi/"));
    QVERIFY(g_appdata_dir.size() > std::string("/Ocuvi/").size());
}

OCUVI_TEST_CLASS(TestFilterContract)
#include "tst_filtercontract.moc"
