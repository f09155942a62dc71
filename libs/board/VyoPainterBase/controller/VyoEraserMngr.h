#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QGraphicsScene;
class QSvgRenderer;
class VyoEraserMngrTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class CommandEraser;
class EraserIcon;
class EraserIconFactory;
class BoardControl;
class BoardViewFace;
class VyoPainter;

// What a board shows and changes while someone erases: an icon following
// each eraser gesture, a preview that cuts the trail out of the touched
// items, and at the end of a local gesture in path mode the real cut, handed
// to the controller as one batch of pieces. Remote gestures only preview;
// their board sends the real change. Sends the board's own eraser commands.
// Owns the icons and the renderers. Interface thread only.
class VyoEraserMngr : public QObject
{
    Q_OBJECT

public:
    // The icons come from the factory, which outlives the manager; the
    // pointer's outline carries the board's reserved outline id.
    VyoEraserMngr(QGraphicsScene *scene, BoardControl *controller, QPointer<VyoPainter> view,
                  EraserIconFactory &icons, const VyoXUuid &outlineId);
    ~VyoEraserMngr() override;

    void addCmdEraser(const std::shared_ptr<CommandEraser> &command, bool isLocal);
    void setEraserIconSvg(const QString &idleFile, const QString &activeFile);
    // Ends the remote gestures of the ids as their end would.
    void dropUnfinished(const QStringList &ids);
    // Drops the gesture state a bulk replay left; touched items are whole
    // again.
    void resetAfterReplay();
    // Empties every table and deletes the icons; items stay as they are.
    void clear();
    // The outline under a hovering or erasing pointer of this board: made on
    // first use, moved unless the position is (0, 0), hidden for an empty
    // size. It stays through clear.
    void updateOutline(const QSizeF &size, const QPointF &position);

    int iconCount() const { return m_icons.size(); }
    QList<QPointer<BaseItemData>> preErasedItems(const QString &id) const { return m_preErased.value(id); }
    QPointer<EraserIcon> icon(const QString &id) const { return m_icons.value(id); }
    bool hasLocalGesture(const QString &id) const { return m_localErasers.contains(id); }
    // The reserved id of this board's own eraser outline.
    VyoXUuid outlineId() const { return m_outlineId; }
    // An icon for a gesture of that id, hidden, in the scene; null without one.
    EraserIcon *createEraserView(const VyoXUuid &id, const QSizeF &size);

private slots:
    void onCurrentPageChanged(double page);

private:
    friend class ::VyoEraserMngrTestAccess;

    // An eraser gesture's stages.
    static constexpr int kGestureBegin = 0;
    static constexpr int kGestureEnd = 2;

    void addLocal(const std::shared_ptr<CommandEraser> &command);
    void addRemote(const std::shared_ptr<CommandEraser> &command);
    EraserIcon *newIcon(const std::shared_ptr<CommandEraser> &command);
    void moveIcon(EraserIcon *icon, const QPointF &point);
    void deleteIcon(const QString &id);
    void preErase(const std::shared_ptr<CommandEraser> &command);
    void cancelPreErase(const QString &id);
    // Whole again: painted from cache with no outline cut away.
    void restoreItem(BaseItemData *item);
    void restoreItems(const QList<QPointer<BaseItemData>> &items);
    void eraseItemsByPath(const QList<QPointer<BaseItemData>> &items, const QPainterPath &path);
    QPoint nickNamePosition(const std::shared_ptr<CommandEraser> &command) const;
    void sendLocalEraser(const std::shared_ptr<CommandEraser> &command);
    void dirty(const QRectF &rect);
    // The board that shows the remote authors' names; null once the view is gone.
    BoardViewFace *nameBoard() const;
    QSvgRenderer *idleRenderer();
    QSvgRenderer *activeRenderer();

    QPointer<QSvgRenderer> m_idleRenderer;
    QPointer<QSvgRenderer> m_activeRenderer;
    QPointer<QGraphicsScene> m_scene;
    QPointer<VyoPainter> m_view;
    QPointer<BoardControl> m_controller;
    EraserIconFactory &m_iconFactory;
    const VyoXUuid m_outlineId;
    // By eraser id text: the items each preview touched, in order; running
    // remote gestures; local gestures until the echo of their end; icons.
    QHash<QString, QList<QPointer<BaseItemData>>> m_preErased;
    QHash<QString, std::shared_ptr<CommandEraser>> m_remoteErasers;
    QHash<QString, std::shared_ptr<CommandEraser>> m_localErasers;
    QHash<QString, QPointer<EraserIcon>> m_icons;
    // By eraser id text: where each local icon sits in the view, kept
    // across page turns.
    QHash<QString, QPoint> m_iconPositions;
    QPointer<EraserIcon> m_outline;
};

} // namespace VyoPainterBase
