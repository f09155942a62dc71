#pragma once

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QSize>
#include <QString>

class CircularProgressWidget;
class QLabel;

// A picture tile built of styled labels instead of painting: the selection
// frame, the picture centred in the node, and for media items (kind 17) the
// dynamic badge, the not-downloaded flag and the download ring. Built-in
// virtual backgrounds (kind 1) get no badges; other kinds no labels. Keeps the
// node's state, signals and click handling; the labels mirror the state.
class CustomBorderImageNodeWidget : public CustomImageNodeWidget
{
    Q_OBJECT

public:
    explicit CustomBorderImageNodeWidget(QWidget *parent = nullptr);
    CustomBorderImageNodeWidget(const QString &imagePath, const QSize &nodeSize, const QSize &pictureSize,
                                int nodeKind, QWidget *parent = nullptr);

    void setSelected(bool selected) override;
    void setImagePath(const QString &path) override;
    void setDownloadState(bool downloaded) override;
    void setDownloadProgress(int percent) override;
    void resetDownloadState() override;
    void setDynamicFlagVisible(bool visible) override;

    // The ring's value: minus the arc of the progress, clockwise.
    int progressRingValue() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildLabels(bool withBadges);
    void showDownloadLabel(bool shown);
    void showRing(bool shown, int value);

    QLabel *m_pPictureLabel = nullptr;
    QLabel *m_pSelectionLabel = nullptr;
    QLabel *m_pDynamicLabel = nullptr;
    QLabel *m_pDownloadLabel = nullptr;
    CircularProgressWidget *m_pProgressRing = nullptr;
    QSize m_nodeSize{90, 52};
    QSize m_pictureSize;
};
