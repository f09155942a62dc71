#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QEvent;
class QWidget;

// The one hover preview of a source the storyboard editor shows at a time:
// opened under (or above) its hover area, closed by the editor or 120 ms after
// the pointer left the area. Every open and close moves a generation on, so a
// late hide of an older popup does nothing. Interface thread.
class StoryboardSourcePreview : public QObject
{
public:
    // Popups are children of window, which is also every timer's context;
    // names and pictures come from the snapshot the window shows.
    StoryboardSourcePreview(QWidget *window, const CurrentSceneStoryboardSnapshot *snapshot);

    void show(QWidget *anchor, const QImage &picture, const QString &title);
    void scheduleHide();
    void close();
    // Hover areas open it, a press elsewhere or entering a source control closes
    // it; the change and page buttons take their hover colours here.
    void filter(QObject *watched, QEvent *event);
    QString sourceDisplayName(const QString &channelId, const QString &sourceId) const;
    QImage sourcePicture(const QString &channelId, const QString &sourceId, int page) const;

    QWidget *popup() const { return m_popup; }
    QWidget *anchor() const { return m_anchor; }

private:
    int pageCount(const QString &channelId, const QString &sourceId) const;
    static QPoint placement(const QWidget *anchor, const QSize &popupSize);

    QWidget *m_window;
    const CurrentSceneStoryboardSnapshot *m_snapshot;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_popup;
    qint64 m_generation = 0;
};

// The 256 x 144 preview card: the picture fitted into a rounded panel, or the
// placeholder text when it is null. Drawn at twice the ratio for smooth corners.
QPixmap renderSourcePreviewPixmap(const QImage &picture, const QString &placeholderText, bool *isPlaceholder,
                                  qreal devicePixelRatio);
