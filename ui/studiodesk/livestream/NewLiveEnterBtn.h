#pragma once

#include <QWidget>

class LiveEnterBtn;
class QPushButton;
class QVBoxLayout;

// The live button of the main tool bar: the live picture button with a
// caption under it that follows the push ("Go Live", "Connecting...",
// "End Stream"); it can collapse to the picture button alone.
class NewLiveEnterBtn : public QWidget
{
    Q_OBJECT

public:
    explicit NewLiveEnterBtn(QWidget *parent = nullptr);

    void setLiveState(int state);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_bCollapsed; }

signals:
    void sig_clicked();

private:
    int normalWidth() const;

    QVBoxLayout *m_pMainLayout = nullptr;
    LiveEnterBtn *m_pPictureBtn = nullptr;
    QPushButton *m_pTextBtn = nullptr;
    bool m_bChinese = false;
    bool m_bCollapsed = false;
};
