#pragma once

#include <QImage>
#include <QWidget>

// The clip page's preview: the last picture it was given, stretched over the
// whole view on a light grey ground. Its parent's layout sizes it.
class RecordVideoView : public QWidget
{
    Q_OBJECT

public:
    explicit RecordVideoView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
