#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPixmap>
#include <QSize>

// A small tool window showing one picture on a framed background, sized for
// the picture area it was made for. It deletes itself when closed.
class ThumbnailWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit ThumbnailWindow(const QSize &pictureArea, QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_pictureArea;
    QPixmap m_pixmap;
};
