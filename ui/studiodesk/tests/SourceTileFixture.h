#pragma once

#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/SourceData.h"
#include "studiodesk/UserCacheManager.h"
#include "studiodesk/channelmanager/SourceItem.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QUuid>
#include <QtTest>

#include <optional>

// A small holder of source tiles as a channel strip holds them: a scene with
// a view, and one channel of its own in the studio store's current scene,
// removed again at the end. It answers signalMapItemToGlobal by mapping the
// point through its view, or with a chosen global point.
class SourceTileFixture
{
public:
    SourceTileFixture()
        : m_store(EpisodeInfoManager::getInstance())
        , m_sceneId(m_store->scenarioData()->currentScene)
        , m_channelId(QUuid::createUuid().toString())
    {
        ChannelData channel;
        channel.channelId = m_channelId;
        channel.type = 3;
        m_store->addChannel(m_sceneId, channel);
        m_scene.setSceneRect(0, 0, 4 * SourceItem::kTileWidth, 180);
        m_view.setScene(&m_scene);
        m_view.resize(4 * SourceItem::kTileWidth + 10, 200);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    ~SourceTileFixture()
    {
        m_scene.clear();
        m_store->deleteChannelById(m_sceneId, m_channelId, false);
    }

    QString sceneId() const { return m_sceneId; }
    QString channelId() const { return m_channelId; }
    EpisodeInfoManager *store() const { return m_store; }
    QGraphicsScene &scene() { return m_scene; }
    QGraphicsView &view() { return m_view; }
    void answerGlobal(const QPoint &global) { m_global = global; }

    // Stores the source at the end of the channel; the id is made when empty.
    QString addSource(SourceData source)
    {
        if (source.sourceId.isEmpty())
            source.sourceId = QUuid::createUuid().toString();
        if (!m_store->addSource(m_sceneId, m_channelId, source))
            return QString();
        return source.sourceId;
    }

    // A tile in slot `slot` of the strip.
    SourceItem *addTile(const QString &sourceId, int slot = 0)
    {
        auto *tile = new SourceItem(m_sceneId, m_channelId, sourceId);
        m_scene.addItem(tile);
        tile->setPos(slot * SourceItem::kTileWidth, SourceItem::kBandTop);
        QObject::connect(tile, &SourceItem::signalMapItemToGlobal, tile, [this, tile](QPointF pos, QPoint &global) {
            global = m_global ? *m_global
                              : m_view.viewport()->mapToGlobal(m_view.mapFromScene(tile->mapToScene(pos)));
        });
        return tile;
    }

    SourceItem *addSourceTile(const SourceData &source, int slot = 0) { return addTile(addSource(source), slot); }

    QStringList sourceOrder() const
    {
        ChannelData channel;
        m_store->getChannelData(m_sceneId, m_channelId, channel);
        QStringList ids;
        for (const SourceData &source : qAsConst(channel.sources))
            ids << source.sourceId;
        return ids;
    }

    // Mouse events on the view's viewport at scene positions.
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPoint at = m_view.mapFromScene(scenePos);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, m_view.viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &event);
    }

    void doubleClick(const QPointF &scenePos)
    {
        mouse(QEvent::MouseButtonPress, scenePos);
        mouse(QEvent::MouseButtonRelease, scenePos, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, scenePos);
        mouse(QEvent::MouseButtonRelease, scenePos, Qt::NoButton);
    }

private:
    EpisodeInfoManager *m_store;
    QString m_sceneId;
    QString m_channelId;
    QGraphicsScene m_scene;
    QGraphicsView m_view;
    std::optional<QPoint> m_global;
};

inline SourceData makeSource(int type, int fileType = 0, const QString &name = QStringLiteral("clip"),
                             const QString &ext = QString())
{
    SourceData source;
    source.type = type;
    source.fileType = fileType;
    source.name = name;
    source.ext = ext;
    return source;
}
