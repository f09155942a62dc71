#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

// The small clickable picture tile of the studio's lists: backgrounds,
// stickers, avatars, source rows, document pages, share previews and media
// items, told apart by the node kind. The tile never acts on its own: every
// click becomes a signal carrying its index, and the owner feeds the new state
// back through the setters. Hit areas are written while painting.
class CustomImageNodeWidget : public QWidget
{
    Q_OBJECT

public:
    enum NodeKind {
        PlainHolder = 0,
        VirtualBackground = 1,
        UserBackground = 2,
        Sticker = 3,
        CameraRow = 4,
        PictureRow = 5,
        MultiPageRow = 6,
        DocumentPage = 7,
        MediaRow = 8,
        StaticSticker = 9,
        UserStaticSticker = 10,
        DesktopShare = 11,
        WindowShare = 12,
        NoNode = 15,
        Avatar = 16,
        MediaLibraryItem = 17,
    };

    explicit CustomImageNodeWidget(QWidget *parent);
    CustomImageNodeWidget(const QString &imagePath, const QSize &size, int nodeKind, int border, int cornerRadius,
                          int outerRadius, QWidget *parent);

    virtual void setSelected(bool selected);
    // Shows the picture at path; when nothing readable is there the path is
    // kept and the picture stays as it was.
    virtual void setImagePath(const QString &path);
    virtual void setDownloadState(bool downloaded);
    virtual bool downloadState() const { return m_bDownloaded; }
    virtual void setDownloadProgress(int percent);
    virtual void resetDownloadState();
    virtual void setDynamicFlagVisible(bool visible) { m_bDynamicFlag = visible; }
    virtual QString imagePath() const { return m_strImagePath; }

    void setIndex(int index) { m_iIndex = index; }
    void setSecondImagePath(const QString &path) { m_strSecondImagePath = path; }
    QString effectiveImagePath() const;
    void setThumbnailImage(const QImage &picture);
    // Shows the picture at the path that pathOnPool answers, read and
    // prepared on the application's thread pool and handed over here later.
    // A node gone by then, or given another picture since, drops it.
    // pathOnPool runs on a pool thread and must touch no widget.
    void loadImageOnPool(std::function<QString()> pathOnPool);
    void setPlayingState(bool playing);
    void setNodeKind(int kind);

    int nodeKind() const { return m_iNodeKind; }
    // A document page's tile shows the page's top, not its middle.
    void setCoverFromTop(bool fromTop) { m_bCoverFromTop = fromTop; }
    bool isSelected() const { return m_bSelected; }
    bool isHovered() const { return m_bHovered; }
    bool isPlaying() const { return m_bPlaying; }
    bool isDownloading() const { return m_bDownloading; }
    int downloadProgress() const { return m_iDownloadProgress; }
    QSize nodeSize() const { return m_nodeSize; }
    int outerRadius() const { return m_iOuterRadius; }
    // The picture shown, as prepared for the node.
    QImage currentImage() const { return m_pixmap.toImage(); }
    // The page tag of a document page: the index counted from 1.
    QString pageTagText() const;

    // Built-in art: drawn at its own size when it fits the node.
    static bool isDefaultImage(const QString &path);
    // The node kind whose behaviour a kind has: above 17 none.
    static int effectiveKind(int kind);

signals:
    void signalItemClicked(int index, bool bSelected);
    void signalShowMore(int index, QPoint pos);
    void signalPauseOrPlay(int index, bool bPlay);
    void signalShowPages(int index);
    void signalDeleteItem(int index);
    void signalToDownload(int index, bool bSelected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QRect pictureRect() const;
    QRect innerRect() const;
    // For tiles that show their picture themselves: the path and kind are kept,
    // no picture is prepared.
    void keepPathAndKind(const QString &imagePath, int nodeKind);

private:
    void applyKindGeometry();
    // The picture at the tile's path, prepared; nothing for no or an unreadable path.
    void updatePixmap();
    void preparePixmap(const QImage &source);
    // What preparing a picture reads of the node, copied for a pool thread.
    struct Preparation
    {
        int kind;
        QSize size;
        int cornerRadius;
        bool fromTop;
    };
    Preparation preparation() const;
    static QImage prepared(const Preparation &node, const QImage &source, const QString &path);
    // True when the click was a delete: the owner may delete the tile.
    bool handleClick(const QPoint &pos);
    void clickElsewhere();
    void updatePagesHover(const QPoint &pos);

    void paintPlain(QPainter &painter);
    void paintBackground(QPainter &painter);
    void paintSticker(QPainter &painter);
    void paintSourceRow(QPainter &painter);
    void paintMultiPage(QPainter &painter);
    void paintPage(QPainter &painter);
    void paintShare(QPainter &painter);
    void paintAvatar(QPainter &painter);
    void paintMediaItem(QPainter &painter);
    void paintMask(QPainter &painter) const;
    void paintThinFrame(QPainter &painter) const;
    void paintDeleteButton(QPainter &painter);
    void paintMoreButton(QPainter &painter, const QPoint &topRight);
    void paintCentred(QPainter &painter, const QRect &area) const;
    void paintFittedOrCentred(QPainter &painter, const QRect &area) const;
    void paintMaskedPicture(QPainter &painter) const;
    void paintDownloadState(QPainter &painter, const QColor &baseColour, const QColor &progressColour,
                            const QRect &badge, const QString &badgePath) const;

    QString m_strImagePath;
    QString m_strSecondImagePath;
    QSize m_nodeSize;
    QPixmap m_pixmap;
    int m_iBorder = 0;
    int m_iCornerRadius = 0;
    int m_iOuterRadius = 0;
    bool m_bHovered = false;
    bool m_bSelected = false;
    bool m_bPlaying = false;
    bool m_bPagesHovered = false;
    bool m_bCoverFromTop = false;
    QPoint m_ptPress;
    QPoint m_ptRelease;
    int m_iIndex = -1;
    int m_iNodeKind = PlainHolder;
    QRectF m_moreRect;
    QRectF m_playRect;
    QRectF m_pagesRect;
    QRectF m_deleteRect;
    bool m_bDownloaded = false;
    int m_iDownloadProgress = 0;
    bool m_bDownloading = false;
    bool m_bDynamicFlag = false;
    // Counts the pictures given; a pool load finishing under another count is stale.
    quint64 m_iPictureCount = 0;
};
