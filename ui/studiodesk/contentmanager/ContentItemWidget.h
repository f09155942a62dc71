#pragma once

#include "studiodesk/contentmanager/ContentItemPictures.h"
#include "studiodesk/SourceData.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <atomic>

class ContentItemTagWidget;
class ContentItemTestAccess;
class EpisodeInfoManager;
class CustomImageNodeWidget;
class PageThumbWidget;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;

// One source tile of a content area: the thumbnail, the name chip, the
// selection frame and, for a multi-page document, the list of its pages
// under the chip's pages button. Clicks become requests to the area; the
// first picture is read on the application's thread pool, live pictures of
// running sources arrive through the hub; the play position of a media file
// and the page of a document are kept here and written back to the scenario
// by saveSourceStatus.
class ContentItemWidget : public QWidget
{
    Q_OBJECT

public:
    ContentItemWidget(const QString &sceneId, const QString &channelId, const SourceData &source,
                      EpisodeInfoManager *store, QWidget *parent);
    ~ContentItemWidget() override;

    void saveSourceStatus();
    SourceData sourceData() const { return m_sourceData; }
    QString sourceId() const { return m_sourceData.sourceId; }
    void setLostState(bool bLost);
    bool isLost() const { return m_bLost; }
    void setSelectedState(bool bSelected);
    bool isSelectedState() const { return m_bSelected; }
    bool containsGlobalPoint(const QPoint &globalPos) const;
    void foldPages(bool bFold);

    // The kind of a source in usage events: shares and mirrors by their own
    // names, every other source by its file kind.
    static QString usageTypeName(const SourceData &source);

signals:
    void signalSelectedSourceByPage(QString sourceId, int iPageNo);
    void signalSourceSelected(QString sourceId);
    void signalDeleteSource(QString sourceId);
    void signalWheelOccured();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slotShowPages(bool bShow);
    void slotCamereChanged();
    void slotUpdateMediaDuration(QString sourceId, int duration);
    void slotUpdateMediaSliderValue(QString sourceId, int value);
    void slotPPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex);
    void slotUpdateShareWindowSourceThumnail(qulonglong winId);
    void slotGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight);
    void slotPageClicked(int iPageNo);
    void slotDeleteSource();
    void slotShowSettings();
    void slotPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo);
    void slotWebCameraStateChanged(QString sceneId, QString channelId, QString sourceId, bool bLost);

private:
    friend class ::ContentItemTestAccess;

    void initUI();
    void initPageList(QVBoxLayout *layout);
    void initConnections();
    void buildPageThumbs();
    void placePageScrollBar();
    void highlightPage(int index);
    void clearPageHighlight();
    // The first picture's path; marks a missing source lost.
    QString getThumbImagePath();
    void loadThumbnail();
    // Runs on the pool thread of the page tile that asks.
    void answerPageThumb(int pageNo, QString &thumbPath);
    void takeBaseSize(const ContentItemPictures::Choice &choice);
    // A lost file source's record goes once, on the GUI thread.
    void releaseFileRecord();
    void showLiveThumbnail(const QString &sourceId, const QImage &image);
    void answerThumbnailRequest(const QString &channelId, const QString &sourceId);
    QString trackingName() const;

    CustomImageNodeWidget *m_pThumbNode = nullptr;
    QScrollArea *m_pPageScrollArea = nullptr;
    QScrollBar *m_pPageScrollBar = nullptr;
    QWidget *m_pPageContainer = nullptr;
    QVBoxLayout *m_pPageLayout = nullptr;
    ContentItemTagWidget *m_pTagWidget = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
    SourceData m_sourceData;
    EpisodeInfoManager *m_pStore = nullptr;
    int m_iSourceType = 0;
    // The page answers of the pool threads read and set these too.
    std::atomic<bool> m_bLost{false};
    std::atomic<int> m_iDocBaseWidth{0};
    std::atomic<int> m_iDocBaseHeight{0};
    std::atomic<bool> m_bRecordReleased{false};
    bool m_bSelected = false;
    qint64 m_llMediaDuration = 0;
    QList<PageThumbWidget *> m_pageThumbs;
    PageThumbWidget *m_pCurPageThumb = nullptr;
    bool m_bPagesBuilt = false;
    QString m_strResFolder;
    const ContentItemPictures m_pictures;
};
