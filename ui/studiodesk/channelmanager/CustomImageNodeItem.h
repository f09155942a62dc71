#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

// The graphics card of one source in a channel strip, or of one page of a
// document: a frame that follows hover and selection, the thumbnail covered,
// cropped and clipped to rounded corners, and by kind the card's controls
// (play or pause, settings and more, page buttons with the page counter, the
// close icon of a shared window that has gone). Hit areas are written while
// painting; a click on one of them becomes a signal for the owner.
class CustomImageNodeItem : public QGraphicsObject
{
    Q_OBJECT

public:
    enum ItemKind {
        CameraCard = 4,
        PictureCard = 5,
        MultiPageCard = 6,
        PageCard = 7,
        MediaCard = 8,
        DesktopShareCard = 11,
        WindowShareCard = 12,
        AirPlayCard = 13,
        AppMirrorCard = 14,
    };

    static constexpr int kCardWidth = 196;
    static constexpr int kCardHeight = 119;

    CustomImageNodeItem(QSize size, int kind, QString imagePath, int cornerRadius, QGraphicsItem *parent);

    virtual QString imagePath() const { return m_strImagePath; }

    void setImagePath(const QString &path);
    // Ignored on a window share card whose window is gone.
    void setImage(const QImage &image);
    void setSelectedState(bool selected);
    void setPlayingState(bool playing);
    bool isPlaying() const { return m_bPlaying; }
    // Page buttons step a slide show instead of turning pages.
    void setSlideShowMode();
    void setLostState(bool lost);
    void setClickable(bool on) { m_bAcceptsPresses = on; }
    void setPageCount(int count) { m_iPageCount = count; }
    // Repaints only when the page changes.
    void setCurrentPage(int page);
    int currentPage() const { return m_iCurrentPage; }
    int pageCount() const { return m_iPageCount; }
    void setItemType(int kind);
    void gotoNextPage();
    void gotoPreviousPage();
    // The click step at a point in parent coordinates; true only when the
    // close icon of a lost card was hit.
    bool hitTest(const QPointF &parentPos);
    QPointF topRightIconPos() const;
    QPointF topLeftIconPos() const;
    bool isImageEmpty() const
    {
        preparePicture();
        return m_pixmap.isNull();
    }
    // The picture as prepared for the card.
    QImage currentImage() const
    {
        preparePicture();
        return m_pixmap.toImage();
    }
    // The page label's text as the card shows it.
    QString pageLabelText() const;

    bool isPlaceholder() const;
    static bool isPlaceholder(const QString &path);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signalItemClicked();
    void signalItemReClicked();
    void signalShowMore();
    void signalPauseOrPlay(bool m_bPlaying);
    void signalShowPages(int iPageNo);
    void signalPageSwitched(int iPageNo, QString operationType);
    void signalShowSettings();
    void signalClickDeleteIcon();
    void signalPreviousStep(QString operationType);
    void signalNextStep(QString operationType);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The picture at the card's path is read when first needed (shown or
    // asked for): strips build many cards that are never shown.
    void scaledAndClipImage();
    void preparePicture() const;
    // The given picture prepared for the card.
    void scaledAndClipImage(const QImage &picture) const;
    void loadIcons();
    bool clickStep(const QPointF &pos);
    void pageStep(const QPointF &pos);
    bool pagesStepped() const;
    QRectF contentRect() const;

    void paintFrame(QPainter *painter, const char *resting, const QRectF &restingArea) const;
    void paintBaseCard(QPainter *painter);
    void paintMultiPageCard(QPainter *painter);
    void paintPicture(QPainter *painter);
    void paintPageButtons(QPainter *painter, const QRectF &previous, const QRectF &next, int page, int count);
    void paintSettingsAndMore(QPainter *painter, bool onlyLoaded);
    void paintTopRightIcon(QPainter *painter, const QImage &icon, const QRectF &area, QRectF &record);

    QSize m_nodeSize;
    int m_iKind = 0;
    QString m_strImagePath;
    int m_iCornerRadius = 0;
    mutable QPixmap m_pixmap;
    mutable bool m_bPicturePending = false;
    bool m_bIconsLoaded = false;
    QImage m_moreIcon;
    QImage m_pauseIcon;
    QImage m_playIcon;
    QImage m_previousIcon;
    QImage m_nextIcon;
    QImage m_settingsIcon;
    QImage m_closeIcon;
    bool m_bHovered = false;
    bool m_bSelected = false;
    bool m_bPlaying = false;
    QPointF m_pressPos;
    QRectF m_contentRect;
    QRectF m_moreRect;
    QRectF m_playRect;
    QRectF m_closeRect;
    QRectF m_previousRect;
    QRectF m_nextRect;
    QRectF m_pageLabelRect;
    QRectF m_settingsRect;
    int m_iCurrentPage = 1;
    int m_iPageCount = 0;
    bool m_bAcceptsPresses = false;
    bool m_bLost = false;
    bool m_bSlideShow = false;
};
