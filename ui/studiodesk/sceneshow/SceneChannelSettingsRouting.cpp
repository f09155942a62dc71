#include "SceneChannelSettingsRouting.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"

#include <QDebug>
#include <QVector>

#include <initializer_list>

namespace {

using Canvas = OcuviGraphics::VyoGraphicsScene;
using BeautySetter = void (Canvas::*)(const QString &, const QString &, int);

} // namespace

SceneChannelSettingsRouting::SceneChannelSettingsRouting(QObject *parent, CanvasOfShownView shownCanvas)
    : QObject(parent)
    , m_shownCanvas(std::move(shownCanvas))
{
    connectSourceRows();
    connectBackgroundRows();
    connectChannelRows();
}

// Each row names the canvas operation, or the display property code, it sets.
void SceneChannelSettingsRouting::connectSourceRows()
{
    const auto property = [this](int code) {
        return [this, code](QString, QString channelId, QString sourceId, int value) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->setChannelFilterPropertyBySource(channelId, sourceId, code, value);
        };
    };
    const auto flag = [this](int code) {
        return [this, code](QString, QString channelId, QString sourceId, bool on) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->setChannelFilterPropertyBySource(channelId, sourceId, code, on ? 1 : 0);
        };
    };
    // The one level of the non-Chinese interface sets all three.
    const auto beauty = [this](std::initializer_list<BeautySetter> list) {
        const QVector<BeautySetter> setters(list);
        return [this, setters](QString, QString channelId, QString sourceId, int value) {
            Canvas *canvas = m_shownCanvas();
            if (!canvas)
                return;
            for (BeautySetter setter : setters)
                (canvas->*setter)(channelId, sourceId, value);
        };
    };
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalAlphaChangedByID, this, property(ChannelImageParams::Alpha));
    connect(hub, &BridgeConnector::signalZoomChangedByID, this, property(ChannelImageParams::Zoom));
    connect(hub, &BridgeConnector::signalBrightnessChangedByID, this, property(ChannelImageParams::Brightness));
    connect(hub, &BridgeConnector::signalContrastChangedByID, this, property(ChannelImageParams::Contrast));
    connect(hub, &BridgeConnector::signalSaturationChangedByID, this, property(ChannelImageParams::Saturation));
    connect(hub, &BridgeConnector::signalMirrorByID, this, flag(ChannelImageParams::Mirror));
    connect(hub, &BridgeConnector::signalCameraCircleByID, this, flag(ChannelImageParams::Circle));
    connect(hub, &BridgeConnector::signalGridingValueChangedByID, this, beauty({&Canvas::setChannelGrindingById}));
    connect(hub, &BridgeConnector::signalWhitenValueChangedByID, this, beauty({&Canvas::setChannelWhitenById}));
    connect(hub, &BridgeConnector::signalThinFaceValueChangedByID, this, beauty({&Canvas::setChannelThinFaceById}));
    connect(hub, &BridgeConnector::signalBeautyEnglishChangedByID, this,
            beauty({&Canvas::setChannelGrindingById, &Canvas::setChannelWhitenById, &Canvas::setChannelThinFaceById}));
    connect(hub, &BridgeConnector::signalDynamicStickerChangedByID, this,
            [this](QString, QString channelId, QString sourceId, QString sticker) {
                if (Canvas *canvas = m_shownCanvas())
                    canvas->setChannelDynamicStickerById(channelId, sourceId, sticker);
            });
}

void SceneChannelSettingsRouting::connectBackgroundRows()
{
    const auto keyed = [this](const char *background) {
        const QString text = QString::fromLatin1(background);
        return [this, text](QString, QString channelId, QString sourceId, bool greenScreen, int similarity,
                            int smoothness, int colorreduce) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->adjustChannelVirtualBackImageByID(channelId, sourceId, text, greenScreen, similarity,
                                                          smoothness, colorreduce);
        };
    };
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalBlurBackgroundByID, this, keyed("blur"));
    connect(hub, &BridgeConnector::signalTransparentBackgroundByID, this, keyed("transparent"));
    connect(hub, &BridgeConnector::signalVirtualBackImageChangedByID, this,
            [this](QString, QString channelId, QString sourceId, QString path, bool greenScreen, int similarity,
                   int smoothness, int colorreduce) {
                if (Canvas *canvas = m_shownCanvas())
                    canvas->adjustChannelVirtualBackImageByID(channelId, sourceId, path, greenScreen, similarity,
                                                              smoothness, colorreduce);
            });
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
    const auto property = [this](int code) {
        return [this, code](QString channelId, int value) {
            if (Canvas *canvas = m_shownCanvas())
                canvas->setChannelFilterPropertyById(channelId, code, value);
        };
    };
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalRotate2, this, property(ChannelImageParams::Rotate));
    connect(hub, &BridgeConnector::signalHorPerspectiveChanged2, this, property(ChannelImageParams::LateralPerspective));
    connect(hub, &BridgeConnector::signalVerPerspectiveChanged2, this, property(ChannelImageParams::VerticalPerspective));
    connect(hub, &BridgeConnector::signalChannelAnimationTypeChanged2, this, [this](QString channelId, int type) {
        if (Canvas *canvas = m_shownCanvas())
            canvas->setChannelAnimationTypeById(channelId, type);
    });
    connect(hub, &BridgeConnector::signalChannelAnimationSpanChanged2, this, [this](QString channelId, QString span) {
        if (Canvas *canvas = m_shownCanvas())
            canvas->setChannelAnimationSpanById(channelId, span);
    });
}
