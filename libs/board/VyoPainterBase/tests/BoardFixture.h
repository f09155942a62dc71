#pragma once

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interface/VyoBoardAudioPlayer.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoWebProxy.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSignalSpy>
#include <functional>
#include <memory>

namespace VyoPainterBase {
class BaseItemData;
class CommandBase;
class CommandDraw;
class ItemDataShapeGroup;
class VyoController;
class VyoDataMngr;
} // namespace VyoPainterBase

// A board view that answers what a host's board may: distance-pressure
// strokes and homework on request.
// It also keeps the author tips it is asked to show, and may give a page a
// running turn ends on and the scale of a widget of another size.
class HostBoardView : public VyoPainterBase::VyoGraphicsViewBase
{
public:
    explicit HostBoardView(bool distancePressure);
    bool isSupportDistancePressLine() const override { return m_distancePressure; }
    void showNickName(const VyoPainterBase::VyoXUuid &id, const QPoint &point) override;
    void hideNickName(const VyoPainterBase::VyoXUuid &id) override { hiddenTips.append(id); }
    double getCurrentTargetPageIndex() const override;
    double getXScale() const override { return scale; }
    double getYScale() const override { return scale; }
    void showBlackBoardMessageTypeTips(uchar type) override { messageTips.append(type); }
    // A homework board on request; pictures of more pixels than the bound
    // are refused when one is given; the refusals are counted.
    bool isHomeWork() const override { return homework; }
    bool isImageOverSize(double pixels, unsigned int) override { return pictureBound > 0 && pixels > pictureBound; }
    void warningPixmapTask() override { ++pictureWarnings; }
    void showImageAboveMaxImagePixelLimitDialog() override { ++oversizeDialogs; }
    void warningAudio() override { ++audioWarnings; }
    void warningVedio() override { ++videoWarnings; }
    void warningTaskGrade() override { ++gradeWarnings; }
    void showCopyItemMaxCountLimitDiaLog() override { ++copyLimitDialogs; }

    QList<VyoPainterBase::VyoXUuid> tips;
    QList<VyoPainterBase::VyoXUuid> hiddenTips;
    QList<int> messageTips;
    double targetPage = 0.0;
    mutable int targetPageReads = 0;
    double scale = 1.0;
    bool homework = false;
    double pictureBound = 0.0;
    int pictureWarnings = 0;
    int oversizeDialogs = 0;
    int audioWarnings = 0;
    int videoWarnings = 0;
    int gradeWarnings = 0;
    int copyLimitDialogs = 0;

private:
    bool m_distancePressure;
};

// Keeps the usage events a board reports.
class RecordingMix : public VyoPainterBase::VyoMix
{
public:
    void trackEvent(VyoPainterBase::VyoEventTrackType type, QMap<QString, QVariant> data) override;
    QList<QPair<int, QMap<QString, QVariant>>> events;
};

// A host web service that keeps the downloads it is asked for; the test
// answers them.
class RecordingWebProxy : public VyoPainterBase::VyoWebProxy
{
public:
    void downloadPixFromCos(const QString &id, const QString &url, bool complete) override;
    void requestGetClouddiskFilesInfoByHomeworkFileId(QString fileId) override { fileRequests.append(fileId); }
    // Refused at once, as the default service does, unless holdUploads:
    // then kept unanswered.
    void asyncUploadPix2Cos(const QString &id, const QPixmap &pixmap) override;
    QList<QPair<QString, QString>> downloads;   // id, address
    QStringList fileRequests;
    bool holdUploads = false;
    QStringList uploads;
};

// A host's audio player that keeps what it is asked: addresses and "start"/"stop".
class RecordingAudioPlayer : public VyoPainterBase::VyoBoardAudioPlayer
{
public:
    void stopPlay() override { calls.append(QStringLiteral("stop")); }
    void startPlay() override { calls.append(QStringLiteral("start")); }
    void pausePlay() override { calls.append(QStringLiteral("pause")); }
    void setAudioUrl(const QString &url) override { calls.append(url); }
    qint64 playedPosition() const override { return 0; }

    QStringList calls;
};

class RecordingInterfaceMngr : public VyoPainterBase::VyoInterfaceMngr
{
public:
    RecordingMix *mix() { return static_cast<RecordingMix *>(getMixMngr()); }
    RecordingWebProxy *webProxy() { return static_cast<RecordingWebProxy *>(getWebProxy()); }
    // Every player the board's audio items made, in order.
    QList<QPointer<RecordingAudioPlayer>> players;

protected:
    VyoPainterBase::VyoBoardAudioPlayer *creatBoardAudioPlayer() override
    {
        auto *player = new RecordingAudioPlayer;
        players.append(player);
        return player;
    }
    VyoPainterBase::VyoMix *createMixMngr() override { return new RecordingMix; }
    VyoPainterBase::VyoWebProxy *createWebProxy() override { return new RecordingWebProxy; }
};

// A real 1280 x 720 board (view, scene, controller, data manager) named
// "board", with its usage events recorded, and the records of a drawing
// gesture.
class TestBoard
{
public:
    explicit TestBoard(bool distancePressure = false, const QString &name = QStringLiteral("board"));

    HostBoardView &view() { return m_view; }
    VyoPainterBase::VyoController &controller();
    VyoPainterBase::VyoDataMngr &dataMngr();
    QList<QPair<int, QMap<QString, QVariant>>> events() const { return m_manager->mix()->events; }
    RecordingWebProxy &webProxy() { return *m_manager->webProxy(); }
    RecordingInterfaceMngr &interfaceMngr() { return *m_manager; }

    // Runs one record of a drawing gesture; stage 0 names the item.
    void begin(int number, int itemType, const QPointF &point, int modifiers = 0, int timestamp = 0,
               const VyoPainterBase::VyoXUuid &itemId = VyoPainterBase::VyoXUuid(1, 0, 0, 77),
               const QVector<qreal> &dashes = {});
    void move(int number, const QPointF &point, int modifiers = 0, int timestamp = 0, double pressure = 1.0);
    // With a release sample unless released is null.
    void end(int number, const QPointF *released = nullptr, int modifiers = 0);

    // The begin command the controller holds for the command id.
    std::shared_ptr<VyoPainterBase::CommandDraw> heldDraw(const VyoPainterBase::VyoXUuid &commandId);
    VyoPainterBase::BaseItemData *item(const VyoPainterBase::VyoXUuid &itemId);
    // The first shape group on the board, or null.
    VyoPainterBase::ItemDataShapeGroup *shapeGroup();

    // A picture of embedded PNG bytes, placed as a host's insertion places it.
    VyoPainterBase::BaseItemData *embeddedPicture(const QPointF &at, const QSize &size);
    static VyoPainterBase::VyoXTabletPoint sample(const QPointF &point, int timestamp = 0, double pressure = 1.0);
    // Board-file bytes onto the board with the replay inline, and the
    // posted end run; the decoding's answer.
    bool readInline(QByteArray bytes, bool progress = false);

private:
    HostBoardView m_view;
    RecordingInterfaceMngr *m_manager;
};

// The commands the board sent to its host, decoded, in order.
class SentCommands
{
public:
    explicit SentCommands(TestBoard &board);
    QList<std::shared_ptr<VyoPainterBase::CommandBase>> commands() const;

private:
    QSignalSpy m_spy;
};

// Keeps the board's waits instead of running them; the test runs the
// latest one whose context is still there, as if its time had come.
class HeldWaits
{
public:
    explicit HeldWaits(TestBoard &board);
    int count() const { return m_waits.size(); }
    int lastMs() const { return m_waits.isEmpty() ? -1 : m_waits.last().ms; }
    // False when no wait is held or its context has gone.
    bool runLast();

private:
    struct Wait
    {
        int ms;
        QPointer<QObject> context;
        std::function<void()> done;
    };
    QList<Wait> m_waits;
};

// The corners joined by samples every step units, the first corner again at
// the end when closed: how a pen draws the figure.
QList<QPointF> drawnOutline(const QList<QPointF> &corners, bool closed, double step = 4.0);

class QGraphicsItem;

// The item painted into an image of the size over the background.
QImage paintedItem(QGraphicsItem &item, const QSize &size, const QColor &background);
