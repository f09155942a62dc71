#pragma once

#include "studiodesk/SourceData.h"
#include "studiodesk/StripReorderDrag.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class CustomImageNodeItem;
class CustomSliderItem;
class CustomTextItem;
class SourceItemTestAccess;

// The tile of one source in a channel's source strip: its card with the
// picture or placeholder, its caption and, for audio and video, a position
// slider shown while selected. It is dragged along the strip to reorder the
// sources, turns its card, menu and slider into requests on the hub, follows
// the channel's player through the hub, and keeps the mirror selection
// counters. It knows no holder: the holder calls the state setters and
// answers signalMapItemToGlobal synchronously. A tile whose source record is
// missing has no card, caption or slider and ignores what would touch them.
class SourceItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr int kTileWidth = 196;
    static constexpr int kTileHeight = 136;
    static constexpr int kBandTop = 20;
    // Assumed width of a settings window when placing it at the card.
    static constexpr int kSettingsWindowWidth = 66;

    SourceItem(QString sceneId, QString channelId, QString sourceId, QGraphicsItem *parent = nullptr);
    ~SourceItem() override;

    // The card kind of a source type.
    static int nodeKind(int sourceType);
    // The rows of a source type's pop-up menu, as operation codes.
    static QVector<int> menuRows(int sourceType, bool mirrorSettings);
    // Where a pop-up of that width opens at anchor: to the left of it when
    // its right edge would pass the available area.
    static QPoint popupPosition(const QPoint &anchor, int width, const QRect &available);

    QString sourceId() const { return m_strSourceId; }
    QString sourceName() const { return m_strName; }
    int sourceType() const { return m_iType; }
    int fileType() const { return m_iFileType; }
    bool isPlaying() const;
    bool isSelectedState() const { return m_bSelected; }
    bool isLost() const { return m_bLost; }

    // Counts only real changes, so the mirror counters stay balanced.
    void setSelectedState(bool selected);
    void setLostState(bool lost);
    void setCurrentPage(int page);
    void setPlayState(bool playing);
    void saveSourceStatus();
    // False when the name stays: empty, unchanged or refused by the store.
    bool applyEditedName(QString text);
    void responseToEnterKey();
    void showCameraSettingsWindow();
    void doPreviousStep();
    void doNextStep();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // The holder writes the global screen position of pos (tile coordinates).
    void signalMapItemToGlobal(QPointF pos, QPoint &gPos);
    void signalDeleteSource(QString sourceId);
    void signalSourceSelected(QString sourceId);
    void signalBeginEditingName(QRectF editRect, QString name);
    void signalAdjustSourceOrder(int oldIndex, int newIndex);
    void signalBeginDrag();
    void signalEndDrag();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

public slots:
    void slotShowSettings();
    void slotShowMore();
    void slotClickOperation(int operationType);
    void slotSourceSelected();
    void slotCamereChanged();
    void slotShowPages(int iPageNo);
    void slotPageSwitched(int iPageNo, QString operationType);
    void slotPreviousStep(QString operationType);
    void slotNextStep(QString operationType);
    void slotPauseOrPlay(bool bPlay);
    void slotUpdateMediaDuration(QString sourceId, int duration);
    void slotUpdateMediaSliderValue(QString sourceId, int duration);
    void slotMediaStopped(QString sourceId);
    void slotSliderPressed();
    void slotSliderMoved(int value);
    void slotSliderReleased();
    void slotSliderClickValue(int value);
    void slotDeleteItem();
    void slotUpdateItemCover(QString sourceId, QImage &image);
    void slotPPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex);
    void slotUpdateShareWindowSourceThumnail(qulonglong winId);
    void slotGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight);
    void slotUpdateSourceMirrorSelCnt(QString strSourceID);

private:
    friend class ::SourceItemTestAccess;

    void initUI();
    void createSlider();
    void createCaption();
    void connectHub();
    QString displayName() const;
    QString typeName() const;
    QString deletionWord() const;
    void track(const QString &sourceWord, const QString &operationWord);
    void requestDelete();
    // The global position where a pop-up of that width opens at the card's
    // top-right icon.
    QPoint popupAt(int width);
    // Adds step to the selected counter of the tile's mirror kind; closes the
    // kind's audio when the counter reaches 0. Other types change nothing.
    void changeMirrorSelection(int step);
    void finishDrag();
    bool sliderIdle();

    // Also an empty tile keeps its slot in the strip.
    QSizeF m_itemSize{kTileWidth, kTileHeight};
    CustomImageNodeItem *m_pNode = nullptr;
    CustomTextItem *m_pCaption = nullptr;
    CustomSliderItem *m_pSlider = nullptr;
    QPointF m_pressPos;
    bool m_bSelected = false;
    bool m_bLost = false;
    QString m_strSceneId;
    QString m_strChannelId;
    QString m_strSourceId;
    QString m_strName;
    QString m_strExt;
    QString m_strContentFolder;
    int m_iType = -1;
    int m_iFileType = 0;
    bool m_bSliderPressed = false;
    bool m_bPressed = false;
    SourceData m_source;
    int m_iPageBaseWidth = 0;
    int m_iPageBaseHeight = 0;
    StripReorderDrag m_drag;
};
