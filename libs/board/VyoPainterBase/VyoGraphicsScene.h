#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

#include <QByteArrayList>
#include <QGraphicsScene>
#include <QPointer>

#include <functional>
#include <memory>

namespace VyoPainterBase {

class BoardControl;
class BoardHost;
class BoardWidgetFace;
class ItemDataSkin;
class VyoController;
class VyoDataMngr;

// The graphics scene of one board and the hub of its model: it holds the
// items' views, the board's name, and owns the controller and the data
// manager. Not the studio's canvas scene of the same short name.
class VyoGraphicsScene : public QGraphicsScene, public BoardSceneFace
{
public:
    // The controller's host, made for the new scene by its owner.
    using HostMaker = std::function<std::unique_ptr<BoardHost>(VyoGraphicsScene *scene)>;

    // The parent is the view that owns the scene, reached through its face;
    // the controller gets the whole strip (width, height x pages).
    VyoGraphicsScene(const QRectF &rect, QObject *parent, BoardWidgetFace *view, const HostMaker &makeHost,
                     double width, double height, int pageCount);
    ~VyoGraphicsScene() override;

    QGraphicsScene *graphicsScene() override { return this; }
    QPointer<VyoController> getController() const override { return m_controller; }
    // The same controller as the model and the commands see it.
    BoardControl *getBoardControl() const override;
    QPointer<VyoDataMngr> getDataMngr() const override { return m_dataMngr; }
    QString getName() const override { return m_name; }
    int getBoardType() const override { return m_boardType; }
    // Whether a new text box opens with its text menu.
    void setShowMenuWhenInsertText(bool show) override { m_showMenuWhenInsertText = show; }
    bool isShowMenuWhenInsertText() const override { return m_showMenuWhenInsertText; }
    void setName(const QString &name, int boardType) override;
    void setOnline(bool online) override { m_online = online; }
    bool isOnline() const override { return m_online; }

    // The board's background picture, below every item; owned here.
    ItemDataSkin *getSkinItemData() const override;
    // A null skin keeps the current one; the previous skin is deleted
    // once control returns to the event loop.
    void setSkinItem(ItemDataSkin *skin);
    // Takes the skin off the scene; it is deleted once control returns to
    // the event loop.
    void removeSkinItem();

    // A block of this board's own commands: online it leaves through the
    // view's sendData for the host; offline it comes back to the board as
    // live data, the echo of the commands. Empty blocks go nowhere.
    void sendData(const QByteArray &data);
    quint64 getSentDataCount() const override { return m_sentDataCount; }
    void addRemoteData(const QString &name, const QByteArrayList &blocks, bool isRealTimeData) override;
    // Board data of the .eds form: every item block of every page goes to
    // the board as one replay. Data that ends early ends the reading; what
    // was read is still replayed.
    void readEdsData(const QByteArray &data) override;
    // Clears the board and queues a clear of its own (not turning to the
    // first page); with send the host hears of it.
    void clearAll(bool send);
    // Before received data that starts the board anew: queues a clear and a
    // turn to the first page.
    void resetForReceivedData() override;
    void startProcessEntryClassroom(bool showProgress) override;
    bool isEntryReplayRunning() const { return m_entryReplayRunning; }
    void setRemoteDataLoading() override { m_remoteDataLoading = true; }
    // Reports the end of remote loading once; true while pictures still
    // download.
    bool checkRemoteDataLoaded();
    // The items of a loaded homework board that were changed since, each
    // counted once; 0 on any other board.
    int getModifiedCount() const override;
    // The selection's unlocked items, shape members after their group's
    // other members, to the clipboard; reported as usage event 11.
    void copySelection() override;
    void paste() override;

private:
    // Off the scene and forgotten; the caller owns it.
    ItemDataSkin *takeSkinItem();

    bool m_remoteDataLoading = false;
    bool m_showMenuWhenInsertText = false;
    BoardFaceLink<BoardWidgetFace> m_view;
    QString m_name;
    int m_boardType = 0;
    QPointer<VyoController> m_controller;
    QPointer<VyoDataMngr> m_dataMngr;
    QPointer<ItemDataSkin> m_skinItem;
    bool m_online = false;
    quint64 m_sentDataCount = 0;
    bool m_entryReplayRunning = false;
};

} // namespace VyoPainterBase
