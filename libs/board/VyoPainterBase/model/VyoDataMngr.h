#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/BoardAutoSaveCopy.h"
#include "VyoPainterBase/model/BoardClipboard.h"
#include "VyoPainterBase/model/BoardInserter.h"
#include "VyoPainterBase/model/BoardItemAreas.h"
#include "VyoPainterBase/model/BoardLoadState.h"
#include "VyoPainterBase/model/BoardMediaAnswers.h"
#include "VyoPainterBase/model/BoardMediaPlayback.h"
#include "VyoPainterBase/model/BoardMoleItems.h"
#include "VyoPainterBase/model/utils/EdbWriter.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QPainterPath>
#include <QRectF>
#include <QSet>
#include <QVector>

class QGraphicsScene;
class QTimerEvent;

class VyoDataMngrTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class ItemDataExtremePage;
class UtilsPixmapMngr;
class BoardControl;
class VyoMix;
class VyoPainter;

// Keeps every item of one board: the item table by id text, whose views are
// in the board scene, and the removed-items store, from which an undo puts
// items back. It owns the item data in both. Interface thread only.
class VyoDataMngr : public QObject, public BoardLoadState
{
    Q_OBJECT

public:
    VyoDataMngr(QGraphicsScene *scene, BoardControl *controller, double width, double height, int pageCount);
    ~VyoDataMngr() override;

    // Registers the item and puts its view into the scene. Refused (false)
    // for a null item or id, without a view, or for an id already on the
    // board; the item then stays with the caller. An item taken from the
    // removed store leaves it.
    bool addItem(const QPointer<BaseItemData> &item);
    // Puts back an item held in the removed-items store.
    void restoreItem(const VyoXUuid &id);
    // Takes the item off the board: into the removed-items store, or
    // deleted with destroyData.
    void removeItem(const VyoXUuid &id, bool destroyData);
    // The item under newId takes over oldId; the other one goes to the
    // removed-items store (destroyed on a board without a view).
    void replaceItem(const VyoXUuid &oldId, const VyoXUuid &newId);
    QPointer<BaseItemData> getItemData(const VyoXUuid &id) const;
    // Whether a release could free anything: one of the items is in the
    // removed store, or items entered it since the last release.
    bool mayRelease(const QList<QPointer<BaseItemData>> &items) const;
    // Deletes the removed items not among held (what the history and the
    // commands on their way can still put back), so erasing and deleting do
    // not grow the board's memory for as long as it runs.
    void releaseRemovedItems(const QList<QPointer<BaseItemData>> &held);
    // Audio (211) and video (212) items enter their registries.
    void registerMediaItem(const QPointer<BaseItemData> &item);
    // A type-210 stamp or a picture with a homework stamp code (200-202).
    static bool isHomeworkGradeItem(const QPointer<BaseItemData> &item);
    // Deletes the removed items; takes off the items marked dirty (those the
    // board's commands made), and with removeAll every item.
    void clear(bool removeAll);
    // Items whose bounding rectangle meets (or, with containOnly, lies
    // inside) the rectangle, within the visible or the whole scene area.
    QList<QPointer<BaseItemData>> getItemsInRect(const QRectF &rect, bool containOnly, bool visibleOnly) const;
    QRectF itemsBoundingRect() const;
    // The alignment guides: appends to lines[i] each shape, text, picture or
    // group in view that probes[i] meets, once per list. Six probes and six
    // lists: top, middle, bottom, left, centre, right.
    void getAlignLines(const QVector<QRectF> &probes, QVector<QList<QPointer<BaseItemData>>> &lines) const;
    // Items meeting the bounding rectangle of a printed page band; group
    // members as themselves.
    QVector<QPointer<BaseItemData>> getItemsForPdf(const QPainterPath &band) const;
    // Items the eraser path meets: strokes by their bounding rectangle (the
    // eraser cuts them precisely later), shapes and texts by their view's
    // shape; other kinds are never met.
    QList<QPointer<BaseItemData>> getItemsInPath(const QPainterPath &path) const;
    // An item view moved, turned or changed its bounds: the eraser's item
    // query reads the items' rectangles afresh.
    void noteGeometryChanged() { m_areas.markStale(); }

    qint64 getBlackBoardItemCount() const { return m_itemCount; }
    quint64 getBlackBoardPictureNum() const;
    quint64 getHomeWorkRightImageNum() const { return countStampCode(200); }
    quint64 getHomeWorkErrorImageNum() const { return countStampCode(201); }
    quint64 getHomeWorkHarfRightImageNum() const { return countStampCode(202); }
    quint64 getHomeWorkGoogImageNum() const;
    quint64 getHomeWorkVideoNum() const { return quint64(m_videoItems.size()); }
    quint64 getHomeWorkAudioNum() const { return quint64(m_audioItems.size()); }
    // Shape groups and the items that are not free or pressure strokes.
    QList<QPointer<BaseItemData>> secondTableItems() const { return m_secondItems.values(); }
    bool isRemoved(const VyoXUuid &id) const { return m_removedItems.contains(id.toString()); }
    // The content-changed flag autosave reads.
    void setContextChanged(bool changed) { m_contextChanged = changed; }
    // The board's picture manager, made on first use with the web service of
    // the view's service manager; owned here.
    UtilsPixmapMngr *getPixmapMngr();
    bool isContextChanged() const { return m_contextChanged; }
    // The board document's header, skin included; with toView its page
    // layout is applied to the view. A board named "bb" keeps 50 pages of
    // height 590.
    void setFileHeader(const VYOEdbFileHeader &header, bool toView);
    // Opens the board file (through the host's cipher with isEncrypt); the
    // replay runs on a thread and ends after this returns. Only a regular
    // file of at most VyoDrawingDefaults::kMaxFileBytes is read, without
    // waiting. False when the file cannot be read or is refused or read
    // only in part; the file is never written, the view announces it
    // (loadEdbRefused), and the next save to its path first keeps it aside
    // as "<path>.broken". Every load, refused or not, ends with the view's
    // loadEdbFinished.
    bool load(const QString &path, bool isEncrypt, bool hasProgressBar);
    // load with the file read on a pool thread: the bytes are opened here
    // once they are read. Until then the view refuses editing and a save to
    // the path is refused, so the drawing in the file is never replaced by
    // what the board shows before it.
    void loadInBackground(const QString &path, bool isEncrypt, bool hasProgressBar);
    bool isReadingFile(const QString &path) const;
    // Opens board-file bytes; the result of their decoding.
    bool read(QByteArray &data, bool hasProgressBar, bool skipLimit, bool async);
    void setLoadResult(bool result) { m_loadResult = result; }
    bool lastLoadResult() const override { return m_loadResult; }
    // The autosave copy back onto the board; false without one.
    bool loadAutosavedEdb();
    // The pixel areas of the board's pictures, added up in 64 bits.
    qint64 getBlackBoardPixMapAllSize() const;
    // The header a write stores: the board header with the view's pages and
    // the number of items.
    VYOEdbFileHeader getFileHeader() const;
    bool isEmptyData() const { return m_items.isEmpty(); }

    // The board as a board file, in z order, enciphered through the host
    // hook with isEncrypt (plain without a hook); clears the content-changed
    // flag.
    bool write(QByteArray &data, ShapeSaveFlag flag, bool isEncrypt);
    // Writes the board file through a temporary file renamed over path, so a
    // failed write leaves the previous file whole. False on any failure, and
    // the content-changed flag then stays.
    bool save(const QString &path, ShapeSaveFlag flag, bool isEncrypt);

    // The autosave copy "<folder>/<fileName>", the folder made with its
    // parents, else the per-user data folder; starts the one-minute tick
    // once. Each tick with unsaved changes hands a copy to the writer.
    void setAutoSavePath(const QString &folder, const QString &fileName, bool isEncrypt);
    QString autoSavePath() const { return m_autoSave.path(); }
    // A background copy now, or with async false (and unsaved changes) a
    // copy written before this returns.
    void autosaveEdb(bool async);
    // Serialises the board and queues it to the writer, unless a copy is
    // still on its way or no autosave file is named.
    void requestAutoSave();
    void stopAutoSaveTimer();
    int autoSaveTimerId() const { return m_autoSaveTimerId; }

    // The topmost audio or video item under the scene point: a clip plays or
    // pauses, or asks the host for its file when it has no address yet or
    // the board is in a class (then nothing plays here); a card always asks
    // the host, which plays videos, and stops the clip playing here.
    void playMediaAt(const QPointF &scenePoint);
    void playMedia(const QPointer<BaseItemData> &item);
    bool getHomeworkAudioPlayStatus() const { return BoardMediaAnswers::anyPlaying(m_audioItems); }
    void pauseHomeWorkPlayAudio() { BoardMediaAnswers::pauseFirstPlaying(m_audioItems); }
    // The registered media as the host reads them, positions in percent of
    // the scene.
    QJsonArray getHomeWorkAudioData() const;
    QJsonArray getHomeWorkVideoData() const;
    // The host's details of a homework file; with restart the current audio
    // starts again on its new source.
    void setAnswerHomeworkFileInfo(const QJsonObject &info, bool restart);
    // Two end-of-board markers of that height, above the first and below
    // the last page of the header's layout; each call adds two more.
    void setExtremePage(double height);
    QList<QPointer<ItemDataExtremePage>> getPageMarkers() const { return m_pageMarkers; }

    // The clipboard: at most 2000 items, as a board file without skin.
    void copyToClipboard(const QList<QPointer<BaseItemData>> &items)
    {
        m_clipboard.copy(items, getFileHeader(), hostHook());
    }
    void pasteFromClipboard() { m_clipboard.paste(); }
    void insertMimeDataToBoard(const QPointer<QMimeData> &data) { m_clipboard.insertMimeData(data); }
    void insertCustomDataToBoard(const QPointer<QMimeData> &data) { m_clipboard.insertCustomData(data); }
    QSize getBoardAreaSize() const { return m_inserter.boardAreaSize(); }
    // Opens the board file here, inline, and renders its first page into a
    // 1120 x 630 picture; false when it cannot be read or the page is empty.
    bool TransEdb2Picture(const QString &edbPath, const QString &picturePath);
    // Pictures, texts and files from outside the board.
    void insertImage(const QImage &image) { m_inserter.insertImage(image); }
    void insertPixmap(const QPixmap &pixmap) { m_inserter.insertPixmap(pixmap); }
    void insertText(const QString &text) { m_inserter.insertText(text); }
    void insertRichText(const QString &xml) { m_inserter.insertRichText(xml); }
    void insertUrls(const QList<QUrl> &urls) { m_inserter.insertUrls(urls); }
    void selectAfterInsert() const { m_inserter.selectAfterInsert(); }
    BoardInserter &inserter() { return m_inserter; }
    // Worth caching as courseware: more than 10 items (a recognised shape
    // once), or any text or picture.
    bool isMeetMoleCondition() const { return BoardMoleItems::isMeetMoleCondition(m_items.values()); }
    int countMoleItems() const { return BoardMoleItems::countMoleItems(m_items.values()); }

    // Every item once, a shape-group member given as its group (left out
    // without one): what select-all selects.
    QList<QPointer<BaseItemData>> collectViewControlItems() const;

    // The eraser outline under this board's pointer: made on first use,
    // moved unless the position is null, hidden for an empty size.
    void updateEraserView(const QSizeF &size, const QPointF &position);

signals:
    // The host's background removal answered for a picture (passed on from
    // the picture manager).
    void mattingFinished(const VyoXUuid &id, bool isSucceed, const QString &newImageUrl);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class ::VyoDataMngrTestAccess;

    quint64 countStampCode(quint8 code) const;
    void emitGradeChange() const;
    QByteArray serialise(ShapeSaveFlag flag, bool isEncrypt) const;
    QList<QPointer<BaseItemData>> itemsInZOrder() const;
    // Empty for a board without items: the copy is then removed.
    QByteArray autoSaveBody(const QList<QPointer<BaseItemData>> &items) const;
    VyoMix *hostHook() const;
    // The host's interface of the board's view; null without one.
    VyoPainter *painter() const;
    // The rest of a load once the file's bytes are read (read is empty
    // when they were).
    bool openFileBytes(const QString &absolute, QByteArray data, const QString &unread, bool isEncrypt,
                       bool hasProgressBar);

    QPointer<QGraphicsScene> m_scene;
    QPointer<BoardControl> m_controller;
    QHash<QString, QPointer<BaseItemData>> m_items;
    // Shape groups and items other than free and pressure strokes: what the
    // alignment guides look at.
    QHash<QString, QPointer<BaseItemData>> m_secondItems;
    // Reads the two tables above.
    BoardItemAreas m_areas;
    // A replaced item and the one that took its id may both wait here.
    QMultiHash<QString, QPointer<BaseItemData>> m_removedItems;
    int m_removedSinceRelease = 0;
    QMap<VyoXUuid, QPointer<BaseItemData>> m_audioItems;
    QMap<VyoXUuid, QPointer<BaseItemData>> m_videoItems;
    QPointer<UtilsPixmapMngr> m_pixmapMngr;
    qint64 m_itemCount = 0;
    bool m_contextChanged = false;
    VYOEdbFileHeader m_fileHeader;
    bool m_loadResult = true;
    // Files whose load failed: kept aside before a save replaces them.
    QSet<QString> m_unreadFiles;
    // Files read in the background and not opened yet: never saved over.
    QSet<QString> m_filesBeingRead;
    int m_autoSaveTimerId = 0;
    BoardAutoSaveCopy m_autoSave;
    BoardMediaPlayback m_playback;
    // In the scene, not among the items.
    QList<QPointer<ItemDataExtremePage>> m_pageMarkers;
    BoardInserter m_inserter;
    BoardClipboard m_clipboard;
};

} // namespace VyoPainterBase
