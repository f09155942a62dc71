#pragma once

#include "studiodesk/recordmanager/ClipHistory.h"
#include "studiodesk/recordmanager/SegmentData.h"
#include "studiodesk/recordmanager/WavePictureCache.h"

#include <QMap>
#include <QPointF>
#include <QStringList>
#include <QWidget>

class PointerItem;
class QGraphicsView;
class VideoClipBarTestAccess;
class VideoEditingGraphicsScene;
class VideoSegmentItem;

// The clip page's timeline: the recorded pieces as boxes in playing order, a
// pointer at the play position, and the edits (split, delete, swap, trim, undo,
// redo). It plays nothing itself: it asks the page by signal to load, seek and
// pause, and the page reports its player's progress by call. Times are
// milliseconds; the pointer time is a media time of the current piece, the
// user time a position on the edited video.
class VideoClipBar : public QWidget
{
    Q_OBJECT

public:
    // Why the list is redrawn; it decides where the pointer goes.
    enum RefreshReason {
        RefreshAdd = 0,
        RefreshResize = 1,
        RefreshClip = 2,
        RefreshUndoRedo = 3,
        RefreshSwitch = 4,
        RefreshDelete = 5,
    };

    static const int kMaxSegmentCount = 60;

    explicit VideoClipBar(QWidget *parent = nullptr);
    ~VideoClipBar() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    void addSegment(const SegmentData &segment);
    void clipCurrentClip();
    void deleteCurrentClip();
    void switchToLeft();
    void switchToRight();
    void undo();
    void redo();
    void clearAll();
    SegmentList getSegmentList() const;
    int getValidSegmentCount() const;
    qint64 getFirstValidStart() const;
    QString getCurrentClipId() const;
    void refresh(RefreshReason reason, qint64 userTime);

    // Playback, reported and asked by the page.
    qint64 getUserPlayTime() const;
    void updatePlayerState(bool playing);
    void updatePointerByPositionChanged(const QString &id, qint64 position);
    void clipPlayOver(const QString &id);
    void initClipOver(const QString &id);
    void reInitClipOver(const QString &id);
    bool getJoinedNextEnd(qint64 &end) const;
    void displayClipPosition();
    void moveForward();
    void moveBackward();

    void locatePointerToTime(qint64 time, const QString &id);
    void locatePointerToUserTime(qint64 userTime);

    // What the strip shows, for the page's checks.
    VideoSegmentItem *itemOf(const QString &id) const { return m_itemMap.value(id); }

signals:
    void signalEnableUndo(bool bEnable);
    void signalEnableRedo(bool bEnable);
    void signalShowDelete(bool bEnable = true);
    void signalShowRestore();
    void signalEnableClip(bool bEnable);
    void signalReachMaxSegmentCount(bool bHasReached);
    void signalNormalDurationChanged(qint64 iNormalDuration);
    void signalTrackOperation(QString operateType, bool bEditingOperation);
    void signalUpdateUserTimeTip();
    void signalRelocatePosition(QString id, qint64 iTime, bool bPlay);
    void signalPauseClip(QString id);
    void signalAdjustClipHead(QString id, qint64 normalStart, bool bNeedRelocate);
    void signalAdjustClipTail(QString id, qint64 normalEnd, bool bNeedRelocate);
    void signalSynTimeRange(QString id, qint64 normalStart, qint64 normalEnd, qint64 curTime = -1);
    void signalCurrentClipChanged(QString id, QString mediaFile, qint64 normalStart, qint64 normalEnd,
                                  bool bNeedPause, qint64 initPos = -1);
    void signalReInitClip(QString id);
    void signalReAdjustClipInfo(QString id, qint64 newStart);
    void signalAllPlayOver();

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

private:
    friend class ::VideoClipBarTestAccess;

    enum class TrimEdge { Head, Tail };

    // The first piece whose kept part holds the scene point, in the item
    // map's order; false when none does.
    bool findItemAt(const QPointF &scenePos, QString &id) const;

    bool adjustClipTime(const QString &id, qint64 &time);
    bool reManageVideData(const QString &id, const SegmentList &pieces);
    bool findSegmentIndex(const QString &id, int &index) const;
    void removeSegmentAt(int index);
    bool swapSegments(int first, int second);
    void switchWith(int offset);
    void stepHistory(bool back);
    void recordEdit(const SegmentList &snapshot);
    void adjustEdge(const QString &uid, qint64 time, int state, TrimEdge edge);
    qint64 getTotalDuration() const;
    qint64 updateNormalDuration();
    void updateUndoRedoState();
    void updateDeleteState();
    void updateClipEnable();
    void layOutItems();
    void selectLastSegment();
    void movePointer(const QPointF &pos);

    void setItemSelected(VideoSegmentItem *item, bool play, qint64 time);
    void updatePointerByTimeChanged(const QString &id, qint64 time);
    void playNextPlayableClip(int index, bool play);
    bool selectNextPlayable(int index, bool play);
    void playPreviousPlayableClip(int index, bool play);
    bool userTimeToClipTime(qint64 &time, QString &id) const;
    bool isAllDeletedBefore(int index) const;
    bool isAllDeletedAfter(int index) const;
    void setItemsHoverEnabled(bool enabled);
    void activatePointer();
    int currentIndex() const;
    int pauseForStep();
    void stepTo(qint64 time);

    QGraphicsView *m_pSegmentView = nullptr;
    VideoEditingGraphicsScene *m_pScene = nullptr;
    SegmentList m_segmentList;
    ClipHistory m_history;
    qint64 m_iTotalDuration = 0;
    double m_dAvailableWidth = 0;
    PointerItem *m_pPointerItem = nullptr;
    QMap<QString, VideoSegmentItem *> m_itemMap;
    VideoSegmentItem *m_pCurrentItem = nullptr;
    qint64 m_iPointerTime = 0;
    bool m_bPlaying = false;
    QStringList m_removedWavePics;
    bool m_bSwitching = false;
    bool m_bResumePlay = false;
    WavePictureCache m_wavePictures;
};
