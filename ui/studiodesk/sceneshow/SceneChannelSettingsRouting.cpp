#include "SceneChannelSettingsRouting.h"

#include "graphicspart/VyoGraphicsScene.h"
#include "graphicspart/channelitem/ChannelImageParams.h"
#include "studiodesk/BridgeConnector.h"

#include <QDebug>
#include <QVector>

#include <initializer_list>
#include <utility>

namespace {

using Canvas = OcuviGraphics::VyoGraphicsScene;
using IntBySource = void (BridgeConnector::*)(QString, QString, QString, int);
using FlagBySource = void (BridgeConnector::*)(QString, QString, QString, bool);
using KeyedBackground = void (BridgeConnector::*)(QString, QString, QString, bool, int, int, int);

// The display properties a row sets by its code, while the channel shows the source.
struct PropertyRow
{
    IntBySource signal;
    int code;
};
const PropertyRow kPropertyRows[] = {
    {&BridgeConnector::signalAlphaChangedByID, ChannelImageParams::Alpha},
    {&BridgeConnector::signalZoomChangedByID, ChannelImageParams::Zoom},
    {&BridgeConnector::signalBrightnessChangedByID, ChannelImageParams::Brightness},
    {&BridgeConnector::signalContrastChangedByID, ChannelImageParams::Contrast},
    {&BridgeConnector::signalSaturationChangedByID, ChannelImageParams::Saturation},
};

struct FlagRow
{
    FlagBySource signal;
    int code;
};
const FlagRow kFlagRows[] = {
    {&BridgeConnector::signalMirrorByID, ChannelImageParams::Mirror},
    {&BridgeConnector::signalCameraCircleByID, ChannelImageParams::Circle},
};

// The beauty levels; the one level of the non-Chinese interface sets all three.
using BeautySetter = void (Canvas::*)(const QString &, const QString &, int);
struct BeautyRow
{
    IntBySource signal;
    std::initializer_list<BeautySetter> setters;
};
const BeautyRow kBeautyRows[] = {
    {&BridgeConnector::signalGridingValueChangedByID, {&Canvas::setChannelGrindingById}},
    {&BridgeConnector::signalWhitenValueChangedByID, {&Canvas::setChannelWhitenById}},
    {&BridgeConnector::signalThinFaceValueChangedByID, {&Canvas::setChannelThinFaceById}},
    {&BridgeConnector::signalBeautyEnglishChangedByID,
     {&Canvas::setChannelGrindingById, &Canvas::setChannelWhitenById, &Canvas::setChannelThinFaceById}},
};

struct KeyedBackgroundRow
{
    KeyedBackground signal;
    const char *background;
};
const KeyedBackgroundRow kKeyedBackgroundRows[] = {
    {&BridgeConnector::signalBlurBackgroundByID, "blur"},
    {&BridgeConnector::signalTransparentBackgroundByID, "transparent"},
};

} // namespace

SceneChannelSettingsRouting::SceneChannelSettingsRouting(QObject *parent, CanvasOfShownView shownCanvas)
    : QObject(parent)
    , m_shownCanvas(std::move(shownCanvas))
{
    connectSourceRows();
    connectBackgroundRows();
    connectChannelRows();
}

void SceneChannelSettingsRouting::connectSourceRows()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    for (const PropertyRow &row : kPropertyRows) {
        const int code = row.code;
        connect(hub, row.signal, this, [this, code](QString, QString channelId, QString sourceId, int value) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->setChannelFilterPropertyBySource(channelId, sourceId, code, value);
        });
    }
    for (const FlagRow &row : kFlagRows) {
        const int code = row.code;
        connect(hub, row.signal, this, [this, code](QString, QString channelId, QString sourceId, bool on) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->setChannelFilterPropertyBySource(channelId, sourceId, code, on ? 1 : 0);
        });
    }
    for (const BeautyRow &row : kBeautyRows) {
        const QVector<BeautySetter> setters(row.setters);
        connect(hub, row.signal, this, [this, setters](QString, QString channelId, QString sourceId, int value) {
            Canvas *canvas = m_shownCanvas();
            if (!canvas)
                return;
            for (BeautySetter setter : setters)
                (canvas->*setter)(channelId, sourceId, value);
        });
    }
    connect(hub, &BridgeConnector::signalDynamicStickerChangedByID, this,
            [this](QString, QString channelId, QString sourceId, QString sticker) {
                if (Canvas *canvas = m_shownCanvas())
                    canvas->setChannelDynamicStickerById(channelId, sourceId, sticker);
            });
}

void SceneChannelSettingsRouting::connectBackgroundRows()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalVirtualBackImageChangedByID, this,
            [this](QString, QString channelId, QString sourceId, QString path, bool greenScreen, int similarity,
                   int smoothness, int colorreduce) {
                if (Canvas *canvas = m_shownCanvas())
                    canvas->adjustChannelVirtualBackImageByID(channelId, sourceId, path, greenScreen, similarity,
                                                              smoothness, colorreduce);
            });
    for (const KeyedBackgroundRow &row : kKeyedBackgroundRows) {
        const QString background = QString::fromLatin1(row.background);
        connect(hub, row.signal, this,
                [this, background](QString, QString channelId, QString sourceId, bool greenScreen, int similarity,
                                   int smoothness, int colorreduce) {
                    if (Canvas *canvas = m_shownCanvas())
                        canvas->adjustChannelVirtualBackImageByID(channelId, sourceId, background, greenScreen,
                                                                  similarity, smoothness, colorreduce);
                });
    }
    connect(hub, &BridgeConnector::signalCameraGreenScreenByID, this,
            [this](QString, QString channelId, QString sourceId, bool greenScreen, QString path, int similarity,
                   int smoothness, int colorreduce) {
                Canvas *canvas = m_shownCanvas();
                if (!canvas)
                    return;
                qInfo().noquote() << "AAAAA---slot_CameraGreenScreenByID--bOpenGreenScreen:"
                                  << (greenScreen ? "true" : "false") << "--strPath:" << path
                                  << "--similarity:" << similarity << "--smoothness:" << smoothness
                                  << "--colorreduce:" << colorreduce;
                canvas->adjustChannelVirtualBackImageByID(channelId, sourceId, path, greenScreen, similarity,
                                                          smoothness, colorreduce);
            });
}

void SceneChannelSettingsRouting::connectChannelRows()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    using IntByChannel = void (BridgeConnector::*)(QString, int);
    const std::pair<IntByChannel, int> propertyRows[] = {
        {&BridgeConnector::signalRotate2, ChannelImageParams::Rotate},
        {&BridgeConnector::signalHorPerspectiveChanged2, ChannelImageParams::LateralPerspective},
        {&BridgeConnector::signalVerPerspectiveChanged2, ChannelImageParams::VerticalPerspective},
    };
    for (const auto &row : propertyRows) {
        const int code = row.second;
        connect(hub, row.first, this, [this, code](QString channelId, int value) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->setChannelFilterPropertyById(channelId, code, value);
        });
    }
    connect(hub, &BridgeConnector::signalChannelAnimationTypeChanged2, this, [this](QString channelId, int type) {
        if (Canvas *canvas = m_shownCanvas())
            canvas->setChannelAnimationTypeById(channelId, type);
    });
    connect(hub, &BridgeConnector::signalChannelAnimationSpanChanged2, this, [this](QString channelId, QString span) {
        if (Canvas *canvas = m_shownCanvas())
            canvas->setChannelAnimationSpanById(channelId, span);
    });
}
