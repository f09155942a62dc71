#pragma once

#include "studiodesk/storyboard/CurrentSceneSourceOption.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardChannel.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class SourceSelectorTestAccess;

// The picker the storyboard editor shows over its panel when the user
// chooses what a content area shows in a row: one tile per source of the
// area, or one tile per page of a document. A click on a tile records the
// choice and accepts; the close button and Escape reject. It changes no
// storyboard data itself. Interface thread.
class CurrentSceneSourceSelectorDialog : public QDialog
{
    Q_OBJECT

public:
    enum SelectionMode
    {
        SourceSelection = 0,
        PageSelection = 1,
    };

    static constexpr int kTitleBarHeight = 72;
    static constexpr int kMaxBodyHeight = 448;

    explicit CurrentSceneSourceSelectorDialog(QWidget *parent = nullptr);

    // One tile per source of the channel; the one with currentSourceId is checked.
    void showSourceChoices(const CurrentSceneStoryboardChannel &channel, const QString &currentSourceId);
    // One tile per page picture; the current page, clamped to the pages, is checked.
    void showPageChoices(const QString &displayName, const QStringList &pageImagePaths, int currentPage);

    // The values passed in until a tile is clicked: read them after accepted.
    QString selectedSourceId() const { return m_selectedSourceId; }
    int selectedPage() const { return m_selectedPage; }

    // "Camera", "Video", ... for a source without a name.
    static QString sourceTypeLabel(int sourceType);
    // ".mp4" gives "MP4"; every leading full stop goes.
    static QString sourceExtensionLabel(const QString &ext);

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class ::SourceSelectorTestAccess;

    void setBodyHeight(int height, int verticalMargin);
    void rebuildChoices();
    void buildSourceTiles();
    void buildPageTiles();
    QPixmap sourceTileThumbnail(const CurrentSceneSourceOption &option) const;
    QPixmap pageTilePixmap(const QString &path) const;

    CurrentSceneStoryboardChannel m_channel;
    QString m_selectedSourceId;
    QStringList m_pageImagePaths;
    int m_selectedPage = 1;
    SelectionMode m_selectionMode = SourceSelection;

    QWidget *m_panel = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_choices = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

// The picture of a source choice at a logical size and device pixel ratio:
// the page's or source's picture cropped to cover, else a neutral box.
// framed: a 1 px rim, drawn at twice the scale and reduced. band: a light
// strip across for a label. placeholder: a picture glyph in place of the
// picture. The storyboard window draws its source cells with it too.
QPixmap renderSourceOptionThumbnail(const CurrentSceneSourceOption &option, int page, const QSize &logicalSize,
                                    qreal radius, qreal devicePixelRatio, bool framed, bool band,
                                    bool placeholder);

// The picture to show for a page: the page's own file, then (page 1) the
// source's picture, then its thumbnail file; null when none loads.
QImage sourceOptionImage(const CurrentSceneSourceOption &option, int page);
