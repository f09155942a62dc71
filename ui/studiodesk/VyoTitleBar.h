#pragma once

#include <QWidget>

class CustomPictureBtn;
class QHBoxLayout;
class QPushButton;

// The window buttons of the main page (minimise, maximise/restore, close) and
// the "Record Paused" button that leads back to a paused recording. The bar
// only asks for window changes; the maximised state it shows is set from
// outside whenever the window state changes.
class VyoTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit VyoTitleBar(QWidget *parent = nullptr);

    void setMaximizedState(bool maximized);
    void setRecordPausedVisible(bool visible);
    void toggleMaximizedState();

signals:
    void sig_switchClipBtnClicked();
    void sig_minBtnClicked();
    void sig_maxBtnClicked();
    void sig_restoreBtnClicked();
    void sig_quitBtnClicked();

public slots:
    void slot_zoomBtnClicked();

private:
    void createPausedButton();
    QPushButton *createWindowButton(const QString &objectName);

    QHBoxLayout *m_pLayout = nullptr;
    CustomPictureBtn *m_pPausedBtn = nullptr;
    QPushButton *m_pMinBtn = nullptr;
    QPushButton *m_pMaxBtn = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    bool m_bMaximized = false;
};
