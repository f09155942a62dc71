// The look window's effects switched at a slider's pace while frames flow,
// through the real channel chain, on the two channels of one camera the
// studio runs at once: the scene's and the camera window's preview. The
// frames are laid out as the file camera hands them over (padded rows), and
// both channels get the same frame, so a write into a picture another one
// still holds shows. Run by the sanitizer command too.
#include "BuildPaths.h"
#include "PaddedFrame.h"
#include "TestSuite.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const char *const kEffectsFace = "outside/vyodnnl/tests/data/astronaut-face.png";
const QSize kEffectsFrame(384, 288);
// Frames each channel puts out in a row, and rounds of the row's steps.
constexpr int kFramesPerRow = 6;
constexpr int kRounds = 2;
// A slider's pace, and the camera's (faster than the channels take them).
constexpr int kStepMs = 20;
constexpr int kFrameMs = 10;

enum class Effect {
    NoBackground,
    Blur,
    Picture,
    GreenScreen,
    Transparent,
    TouchUp0,
    TouchUp50,
    TouchUp100,
    Lipstick0,
    Lipstick60,
    StickerOn,
    StickerOff,
    MirrorOn,
    MirrorOff,
};

// Where a channel's effects go and the files they name.
struct Target
{
    OpenglImageManager *engine;
    int scene;
    int channel;
    QString picture;
    QString sticker;
};

// A level as the look window sends it: 0 takes the kind off.
template <typename Record>
void sendLevel(const Target &to, ImageFilterType kind, FilterParaType code, int level)
{
    if (level == 0) {
        to.engine->removeChannelImageFilter(to.scene, to.channel, kind);
        return;
    }
    Record record;
    record.strength = level;
    to.engine->setChannelFilterParas(to.scene, to.channel, kind, code, &record);
}

// "Touch Up" moves smoothing, whitening and thin face together.
void touchUp(const Target &to, int level)
{
    sendLevel<_filter2_param>(to, SKIN_SMOOTHING_FILTER, SMOOTH_STRENGTH_PARAS, level);
    sendLevel<_filter4_param>(to, WHITENING_FILTER, WHITENING_STRENGTH_PARAS, level);
    sendLevel<_filter1_param>(to, SLIM_FACE_FILTER, SLIM_FACE_STRENGTH_PARAS, level);
}

void background(const Target &to, bool blur, bool transparent, bool greenScreen)
{
    _virtual_background_param record;
    record.bgImgPath = blur ? "blur" : transparent ? "transparent" : to.picture.toStdString();
    record.isBgBlured = blur;
    record.isBgTransparent = transparent;
    record.isGreenScreen = greenScreen;
    to.engine->setChannelFilterParas(to.scene, to.channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_PICTURE_PARAS,
                                     &record);
    to.engine->setChannelFilterParas(to.scene, to.channel, VIRTUAL_BACKGROUND_FILTER, VIRTUAL_BACKGROUND_KEY_PARAS,
                                     &record);
}

void sticker(const Target &to, bool on)
{
    if (!on) {
        to.engine->removeChannelImageFilter(to.scene, to.channel, STICKER_FILTER);
        return;
    }
    _filter5_param record;
    record.path = to.sticker.toStdString();
    to.engine->setChannelFilterParas(to.scene, to.channel, STICKER_FILTER, STICKER_PATH_PARAS, &record);
}

void mirror(const Target &to, bool on)
{
    _filter6_param look;
    look.isMirrored = on ? 1 : 0;
    look.channelWidth = kEffectsFrame.width();
    look.channelHeight = kEffectsFrame.height();
    to.engine->setChannelFilterParas(to.scene, to.channel, BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &look);
}

const struct
{
    Effect effect;
    std::function<void(const Target &)> apply;
} kEffects[] = {
    {Effect::NoBackground,
     [](const Target &to) { to.engine->removeChannelImageFilter(to.scene, to.channel, VIRTUAL_BACKGROUND_FILTER); }},
    {Effect::Blur, [](const Target &to) { background(to, true, false, false); }},
    {Effect::Picture, [](const Target &to) { background(to, false, false, false); }},
    {Effect::GreenScreen, [](const Target &to) { background(to, false, false, true); }},
    {Effect::Transparent, [](const Target &to) { background(to, false, true, false); }},
    {Effect::TouchUp0, [](const Target &to) { touchUp(to, 0); }},
    {Effect::TouchUp50, [](const Target &to) { touchUp(to, 50); }},
    {Effect::TouchUp100, [](const Target &to) { touchUp(to, 100); }},
    {Effect::Lipstick0, [](const Target &to) { sendLevel<_filter3_param>(to, RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, 0); }},
    {Effect::Lipstick60, [](const Target &to) { sendLevel<_filter3_param>(to, RED_LIPS_FILTER, RED_LIPS_STRENGTH_PARAS, 60); }},
    {Effect::StickerOn, [](const Target &to) { sticker(to, true); }},
    {Effect::StickerOff, [](const Target &to) { sticker(to, false); }},
    {Effect::MirrorOn, [](const Target &to) { mirror(to, true); }},
    {Effect::MirrorOff, [](const Target &to) { mirror(to, false); }},
};

void applyEffect(Effect effect, const Target &to)
{
    for (const auto &entry : kEffects) {
        if (entry.effect == effect)
            entry.apply(to);
    }
}

// The face over a grey room, the room's stripe moved by frame, in padded rows.
QImage cameraFrameAt(const QImage &face, int frame)
{
    QImage picture(kEffectsFrame, QImage::Format_RGB888);
    picture.fill(QColor(70, 90, 80));
    QPainter painter(&picture);
    painter.fillRect(frame % kEffectsFrame.width(), 0, 12, kEffectsFrame.height(), QColor(0, 200, 0));
    painter.drawImage(64, 16, face);
    painter.end();
    return PaddedFrame::of(picture);
}

// Newly put out pictures of a channel, told apart by their cache keys.
struct OutputCount
{
    qint64 lastKey = 0;
    int count = 0;

    void see(const QImage &picture)
    {
        if (picture.isNull() || picture.cacheKey() == lastKey)
            return;
        QCOMPARE(picture.size(), kEffectsFrame);
        lastKey = picture.cacheKey();
        ++count;
    }
};

} // namespace

Q_DECLARE_METATYPE(QVector<Effect>)

class TestChannelEffects : public QObject
{
    Q_OBJECT

private slots:
    void effectsWhileFramesFlow_data();
    void effectsWhileFramesFlow();
};

void TestChannelEffects::effectsWhileFramesFlow_data()
{
    QTest::addColumn<QVector<Effect>>("steps");
    using E = Effect;
    QTest::newRow("picture, Touch Up 0 to 100")
        << QVector<E>{E::Picture, E::TouchUp0, E::TouchUp50, E::TouchUp100, E::TouchUp50};
    QTest::newRow("green screen, Touch Up") << QVector<E>{E::GreenScreen, E::TouchUp100, E::TouchUp0, E::TouchUp50};
    QTest::newRow("backgrounds in turn")
        << QVector<E>{E::NoBackground, E::Blur, E::Picture, E::GreenScreen, E::Transparent, E::TouchUp100};
    QTest::newRow("blur, Lipstick and Touch Up")
        << QVector<E>{E::Blur, E::Lipstick60, E::TouchUp50, E::Lipstick0, E::TouchUp0};
    QTest::newRow("sticker and mirror over a picture")
        << QVector<E>{E::Picture, E::StickerOn, E::MirrorOn, E::TouchUp100, E::StickerOff, E::MirrorOff};
    QTest::newRow("everything on and off")
        << QVector<E>{E::TouchUp100, E::Lipstick60, E::StickerOn, E::GreenScreen, E::MirrorOn, E::NoBackground,
                      E::TouchUp0, E::Lipstick0, E::StickerOff, E::MirrorOff, E::Transparent};
}

// Each channel goes on putting out pictures of the frame's size through every
// change; the preview closes while its effects still change, then the scene.
void TestChannelEffects::effectsWhileFramesFlow()
{
    // Each row in a process of its own, which ends the engine as the studio does.
    const QByteArray row = QTest::currentDataTag();
    if (!TestSuite::inChild()) {
        const QStringList only{QStringLiteral("OCUVI_EFFECTS_ROW=") + QString::fromUtf8(row)};
        QVERIFY_CHILD(TestSuite::runInChild("TestChannelEffects", "effectsWhileFramesFlow", only));
        return;
    }
    if (qgetenv("OCUVI_EFFECTS_ROW") != row)
        return;
    QFETCH(QVector<Effect>, steps);
    const QImage face = QImage(BuildPaths::source(QString::fromUtf8(kEffectsFace)));
    QVERIFY(!face.isNull());
    QTemporaryDir folder;
    const QString picturePath = folder.filePath("room.png");
    QImage room(640, 360, QImage::Format_RGBA8888);
    room.fill(QColor(30, 60, 200));
    QVERIFY(room.save(picturePath));
    const QString stickerPath = folder.filePath("sticker_glasses01.png");
    QImage glasses(64, 64, QImage::Format_RGBA8888);
    glasses.fill(QColor(250, 20, 200, 200));
    QVERIFY(glasses.save(stickerPath));

    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    engine->initImageParam(scene, false, 0, 30, false, false);
    const Target channels[] = {{engine, scene, engine->genChannelFilters(scene, true), picturePath, stickerPath},
                               {engine, scene, engine->genChannelFilters(scene, false), picturePath, stickerPath}};
    const Target &inScene = channels[0];
    const Target &preview = channels[1];
    QVERIFY(inScene.channel >= 0 && preview.channel >= 0);
    const QRect whole(QPoint(0, 0), kEffectsFrame);

    OutputCount merged;
    OutputCount previewed;
    int frame = 0;
    QTimer camera;
    QObject::connect(&camera, &QTimer::timeout, [&] {
        const QImage picture = cameraFrameAt(face, frame++);
        for (const Target &to : channels)
            engine->sendChannelFrame(scene, to.channel, picture, false, true, false);
        engine->mergeImages(scene, {{inScene.channel, whole, 0.0}}, whole.width(), whole.height(), Qt::black,
                            QImage(), QImage());
        QImage result;
        if (engine->getMergeImg(scene, result))
            merged.see(result);
        if (engine->getChannelFrame(scene, preview.channel, result))
            previewed.see(result);
    });
    int step = 0;
    QTimer slider;
    QObject::connect(&slider, &QTimer::timeout, [&] {
        for (const Target &to : channels)
            applyEffect(steps.at(step % steps.size()), to);
        ++step;
    });
    camera.start(kFrameMs);
    slider.start(kStepMs);
    const int guard = TestSuite::guardMs(120000);
    QTRY_VERIFY_WITH_TIMEOUT(step >= kRounds * steps.size() && merged.count >= kFramesPerRow
                                 && previewed.count >= kFramesPerRow,
                             guard);
    // The camera window closes mid-change; the scene's channel goes on.
    engine->releaseAllChannelFilters(scene, preview.channel);
    const int mergedBefore = merged.count;
    QTRY_VERIFY_WITH_TIMEOUT(merged.count >= mergedBefore + 3, guard);
    slider.stop();
    camera.stop();
    engine->releaseScene(scene);
}

OCUVI_TEST_CLASS(TestChannelEffects)
#include "tst_channeleffects.moc"
