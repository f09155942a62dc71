#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

class DocContentTestAccess;
class PageItem;
class QGraphicsScene;
class QGraphicsView;
class QPushButton;
class QScrollBar;

// The pages of one multi-page document source as a horizontal strip of page
// tiles, shown in the place of its channel's source strip. Picking a page
// shows it on the canvas through the hub; the studio's page changes follow
// silently. Only the first ten pages get their pictures at once, the others
// as they scroll into view.
class DocContentWidget : public QWidget
{
    Q_OBJECT

public:
    DocContentWidget(QString sceneId, QString channelId, QString sourceId, int startIndex, QWidget *parent);
    ~DocContentWidget() override;

    // bEmit true acts as the presenter's choice and tells the studio; false
    // only shows the selection.
    void setPageSelected(int index, bool bEmit);
    void selectPreviousPage();
    void selectNextPage();
    // A silent selection on behalf of another part of the studio.
    void selectPageOfSource(const QString &sourceId, int index);

    int currentPage() const { return m_nCurrentPage; }
    QString sourceId() const { return m_strSourceId; }
    // The page picture's file, or the placeholder for the file kind and the
    // language when the page has none.
    static QString pageThumbnailPath(const QString &contentFolder, int fileType, int index);

signals:
    void signalUpdateSourcePage(QString sourceId, int iPageIndex);

protected slots:
    void slotSelectPage(int index);
    void slotReturn();
    void slotUpdatePageThumbnail(QString sourceId, int iPageIndex);
    void slotScrollChanged();
    void slotSceneRectChanged(QRectF rect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::DocContentTestAccess;

    void initUI();
    void initPages();
    QString getPageThumbnailPath(int index) const;
    void addPageItem(int index, QPointF &position);
    void ensurePageVisible(PageItem *item);
    QRectF visibleSceneRect() const;
    void updateSceneRect();
    void showStartPage();
    QPointF firstPagePos();
    void createReturnButton();
    void placeReturnButton();

    QString m_strSceneId;
    QString m_strChannelId;
    QString m_strSourceId;
    QGraphicsScene *m_pScene = nullptr;
    QGraphicsView *m_pView = nullptr;
    QScrollBar *m_pScrollBar = nullptr;
    QPushButton *m_pReturnBtn = nullptr;
    QPointF m_firstPagePos;
    bool m_bFirstPagePosReady = false;
    int m_nCurrentPage;
    QList<PageItem *> m_pageItems;
    QString m_strContentFolder;
    int m_nFileType = 0;
    int m_nTotalWidth = 0;
    // The start page is selected before the list has a size: it is brought
    // into view once, when the view is first shown.
    bool m_bStartPageShown = false;
};
