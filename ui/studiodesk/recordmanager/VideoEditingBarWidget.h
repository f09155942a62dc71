#pragma once

#include "studiodesk/recordmanager/ClipHistory.h"
#include "studiodesk/recordmanager/SegmentData.h"

#include <QImage>
#include <QMap>
#include <QPointF>
#include <QWidget>

class EditingBarTestAccess;
class PointerItem;
class QGraphicsView;
class VideoEditingGraphicsScene;
class VideoSegmentItem;

// A 70 px timeline of one recording's pieces, laid edge to edge as parts of
// one recording under one waveform picture, with a play-position line. It
// edits the row (split at the line, delete and restore, trim, undo and redo)
// and moves the line by click, drag and 500 ms steps; it plays nothing and
// tells its owner by signal where the player must seek. The edit rules are
// the clip timeline's (ClipPieces, ClipHistory). Times are ms. Main thread.
class VideoEditingBarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VideoEditingBarWidget(QWidget *parent = nullptr);

    void newSegmentRecorded(SegmentData &piece, const QString picturePath);
    void clipCurrentVideo(bool bPause);
    void deleteCurrentSegment(bool bLocate);
    void restoreCurrentSegment();
    void undo(bool bPause);
    void redo(bool bPause);
    void moveForward();
    void moveBackward();
    void displayClipPosition();
    void locateNormalEnd();
    void playOver();
    void updatePointerPosByTime(qint64 time);
    void locatePointerToTime(qint64 time, QString uid);
    void refresh(bool bNewSegment, bool bResized);
    void generateCorrespondImages(const QString &path);
    QList<SegmentData> getSegmentList() const { return m_segmentList; }
    int getValidSegmentCount() const;
    qint64 getFirstValidStart() const;
    void clearAll();

    qint64 currentTime() const { return m_iCurrentTime; }
    VideoSegmentItem *itemOf(const QString &id) const { return m_items.value(id); }

signals:
    void signalEnableUndo(bool bEnable);
    void signalEnableRedo(bool bEnable);
    void signalShowDelete(bool bEnable = true);
    void signalShowRestore();
    void signalEnableClip(bool bEnable);
    void signalReachMaxSegmentCount(bool bHasReached);
    void signalRelocateMediaPosition(qint64 iTime, bool bPause = false);
    void signalPause();
    void signalNormalDurationChanged(qint64 iNormalDuration);
    void signalTrackOperation(QString operateType, bool bEditingOperation);

public slots:
    void slotRelocate(QPointF scenePos, qint64 iTime, bool bNormal);
    void slotAdjustHead(QString uid, qint64 normalStart, int state);
    void slotAdjustTail(QString uid, qint64 normalEnd, int state);
    void slotUpdateSegmentState(QString uid, int state);
    void slotRelocatePointer(QPointF scenePos, QString uid);
    void slotMovePointer(QPointF movePos);
    void slotVerifyPointerPos(QPointF scenePos, bool &bValid, QString &uid);
    void slotPressedOnHandle(QPointF scenePos, bool &bOnHandle);
    void slotMoveOver();
    void slotMoveBegin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::EditingBarTestAccess;

    void layOutItems();
    void select(VideoSegmentItem *item);
    void movePointer(const QPointF &pos, bool active);
    bool adjustClipTime(const QString &id, qint64 &time) const;
    bool reManageVideData(const QString &id, const QList<SegmentData> &halves);
    void pushEdit(const SegmentList &before);
    void stepHistory(bool back, bool bPause);
    void adjustEdge(const QString &uid, qint64 value, int state, bool head);
    bool playablePlace(qint64 &time, QString &uid) const;
    bool pieceAt(qint64 &time, QString &uid) const;
    void sendClipState();
    void sendDeleteState();
    void sendUndoRedoState();
    qint64 keptDuration();
    void setItemsHover(bool enabled);
    void stepTo(qint64 target);
    VideoSegmentItem *selectFound(qint64 time, qint64 asked, const QString &uid);

    QGraphicsView *m_pView = nullptr;
    VideoEditingGraphicsScene *m_pScene = nullptr;
    QList<SegmentData> m_segmentList;
    ClipHistory m_history;
    qint64 m_iTotalLength = 0;
    QString m_strPicturePath;
    bool m_bPictureInvalid = false;
    double m_dUsableWidth = 0;
    QImage m_picture;
    QImage m_greyPicture;
    PointerItem *m_pPointerItem = nullptr;
    QMap<QString, VideoSegmentItem *> m_items;
    VideoSegmentItem *m_pSelectItem = nullptr;
    qint64 m_iCurrentTime = 0;
};
