#pragma once

#include "studiodesk/startertask/BannerInfo.h"

#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class BannerWidgetTestAccess;
class QPropertyAnimation;
class QTimer;

namespace VyoEngine {
class WebProxyEngine;
}

// The strip of posters the web service announces, 186 x 40, sliding to the
// next one every 3 s; a click opens the poster's link in the browser and
// counts it. Hidden until a poster has loaded; the list is fetched once.
class BannerWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int targetWidth READ targetWidth WRITE setTargetWidth)

public:
    static constexpr int RotateMs = 3000;
    static constexpr int SlideMs = 800;
    // Settings (SettingsDataManager::getConfigValue) with their defaults.
    static const QString MaxBannersKey;      // "banner/maxBanners", 10
    static const QString MaxPosterPixelsKey; // "banner/maxPosterPixels", 4096 x 4096

    explicit BannerWidget(QWidget *parent = nullptr);
    ~BannerWidget() override;

    int targetWidth() const { return m_iTargetWidth; }
    void setTargetWidth(int width) { m_iTargetWidth = width; }
    const BannerInfo &banner(int index) const { return *m_bannerList.at(index); }
    int currentIndex() const { return m_iCurrentIndex; }
    bool isAnimating() const { return m_bAnimating; }
    bool isRotating() const;

signals:
    void signalVisibilityChanged(bool bShow);

public slots:
    void slotRequestBannerInfoFinished(const QByteArray &resData);
    void slotDownloadFinished(QByteArray bytes);
    void slotDownloadFailed();
    void slotTimeOut();
    void slotAnimating();
    void slotAnimationOver();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::BannerWidgetTestAccess;

    void requestBanners();
    void downloadNextPoster();
    void postersDone();
    int nextIndex() const;
    void openBanner(int index);
    QPixmap posterPixmap(int index) const;

    bool m_bPressed = false;
    QPoint m_pressPos;
    VyoEngine::WebProxyEngine *m_pWebProxyEngine = nullptr;
    QVector<std::shared_ptr<BannerInfo>> m_bannerList;
    int m_iCurrentIndex = 0;
    int m_iDownloadIndex = -1;
    QTimer *m_pTimer = nullptr;
    QPropertyAnimation *m_pAnimation = nullptr;
    bool m_bAnimating = false;
    int m_iTargetWidth = 0;
    QString m_strLink;
    QStringList m_paramList;
};
