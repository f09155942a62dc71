#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class CustomImageNodeWidget;
class QLabel;

// One page of a document as a 156 x 88 tile of a content tile's page list:
// the page's thumbnail, the label "n/count" and the selection frame. A click
// on a tile that is not the current page reports the page. The picture's path
// is asked with signalGetPageThumb on a pool thread, its file read there, and
// the picture shown on the GUI thread, unless the tile is gone by then.
class PageThumbWidget : public QWidget
{
    Q_OBJECT

public:
    PageThumbWidget(QWidget *parent, bool showPageLabel, int pageNumber, int pageCount);
    ~PageThumbWidget() override;

    void setSelectedState(bool selected);
    bool isSelectedState() const { return m_bSelected; }
    void updateThumbnail(QImage image);
    int pageNumber() const { return m_iPageNumber; }

signals:
    void signalClicked(int iPageNo = 0);
    // Emitted on a pool thread: connect it directly; the receiver writes the
    // page's picture path into thumbPath and touches no widget.
    void signalGetPageThumb(int iPageNo, QString &thumbPath);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadThumbnail();

    // Lets a pool load ask for the path only while the tile lives.
    struct LoadGuard;

    CustomImageNodeWidget *m_pImageWidget = nullptr;
    QWidget *m_pSelectionFrame = nullptr;
    QLabel *m_pPageLabel = nullptr;
    bool m_bShowPageLabel;
    int m_iPageNumber;
    int m_iPageCount;
    bool m_bSelected = false;
    QPoint m_ptPress;
    bool m_bPressed = false;
    std::shared_ptr<LoadGuard> m_guard;
};
