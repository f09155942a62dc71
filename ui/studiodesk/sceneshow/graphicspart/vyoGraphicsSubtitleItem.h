#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QRect>
#include <QString>

class vyoGraphicsSubtitleItemTestAccess;

// The narration's caption burnt into the composed picture: rendered into a
// transparent picture of the output size and handed to the engine as the
// scene's topmost channel. Draws nothing on the canvas itself. GUI thread;
// the refresh tick reads only the picture the canvas publishes from it.
class vyoGraphicsSubtitleItem : public QGraphicsItem
{
public:
    static constexpr int kZValue = 1000;

    explicit vyoGraphicsSubtitleItem(QGraphicsItem *parent = nullptr);
    ~vyoGraphicsSubtitleItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setFilterIds(int sceneFilterId, int channelId);
    // Sizes of 0 or below are ignored.
    void setOutputSize(int width, int height);
    void setSubtitleText(const QString &text);
    void clearSubtitle();
    bool hasSubtitle() const { return !m_text.isEmpty() && !m_picture.isNull(); }
    QRect getOutputRect() const { return QRect(0, 0, m_width, m_height); }
    int getChannelId() const { return m_channelId; }
    // Never painted on after it is rendered, so a tick may share it.
    QImage subtitlePicture() const { return m_picture; }
    // What the engine gets: the rows of the picture the caption's ink
    // covers, full width, and where they lie in the output. The rest is
    // transparent, so merging the band alone gives the same picture at a
    // fraction of the upload and blending.
    QRect captionRect() const { return m_band; }
    QImage captionPicture() const { return m_bandPicture; }

    void renderSubtitle();
    void sendSubtitleFrame();

private:
    friend class ::vyoGraphicsSubtitleItemTestAccess;

    int m_sceneFilterId = -1;
    int m_channelId = -1;
    int m_width = 1280;
    int m_height = 720;
    QString m_text;
    QImage m_picture;
    QRect m_band;
    QImage m_bandPicture;
    bool m_bChanged = true;
};
