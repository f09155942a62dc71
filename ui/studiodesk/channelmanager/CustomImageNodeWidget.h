#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

// A picture tile of a fixed size. Node kind 0, the plain thumbnail holder of
// the content tiles, is the kind built so far: the picture covers the node
// (scaled with its aspect ratio kept, the overflow cut equally at both ends)
// and is clipped to a rectangle with rounded corners; placeholder art that
// fits is shown unscaled. Clicks become signalItemClicked; mouse events stay
// unaccepted so they travel on to the owner.
class CustomImageNodeWidget : public QWidget
{
    Q_OBJECT

public:
    CustomImageNodeWidget(const QString &imagePath, const QSize &size, int nodeKind, int border, int cornerRadius,
                          int outerRadius, QWidget *parent);

    // Shows the picture at path; when nothing readable is there the path is
    // kept and the picture stays as it was.
    virtual void setImagePath(const QString &path);
    QString imagePath() const { return m_strImagePath; }
    virtual void setSelected(bool selected);
    void setIndex(int index) { m_iIndex = index; }
    void setThumbnailImage(const QImage &picture);
    // The picture shown, as prepared for the node.
    QImage currentImage() const { return m_pixmap.toImage(); }

    // Built-in art: drawn at its own size when it fits the node.
    static bool isDefaultImage(const QString &path);

signals:
    void signalItemClicked(int index, bool bSelected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updatePixmap(bool fromStoredImage);
    QPixmap coverRounded(const QImage &source) const;

    QString m_strImagePath;
    QSize m_nodeSize;
    QPixmap m_pixmap;
    int m_iBorder = 0;
    int m_iCornerRadius = 0;
    QImage m_storedImage;
    bool m_bSelected = false;
    QPoint m_ptPress;
    int m_iIndex = -1;
};
