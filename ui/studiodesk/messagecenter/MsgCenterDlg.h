#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "capture/VyoWidgets/MsgWebWindow.h"

// The message centre: the web service's notification page in a pop-up
// above the notifications button. It loads in the background, hides when
// the user clicks elsewhere, and every hide of a shown centre asks for all
// notifications to be marked read.
class MsgCenterDlg : public QWidget
{
    Q_OBJECT

public:
    explicit MsgCenterDlg(QWidget *parent = nullptr);

    // The notification page for the current access token; only on the
    // configured web site (https, plain http on loopback only).
    void loadContent();
    void reloadContent();
    void loadUrl(const QString &url);
    // Top-left corner that puts the pop-up's lower edge on the anchor with
    // the page centred on it.
    QPoint popupPositionFor(QPoint anchor) const;

public slots:
    void slot_openUrl(QString strUrl);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MsgWebWindow> m_pWebWindow;
};
