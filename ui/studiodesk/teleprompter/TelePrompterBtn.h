#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The prompter entry of the main tool bar: an icon with the caption
// "Prompter" under it, or the icon alone in the compact form.
class TelePrompterBtn : public QWidget
{
    Q_OBJECT

public:
    explicit TelePrompterBtn(QWidget *parent = nullptr);

    void setCompactMode(bool compact);
    bool isCompact() const { return m_bCompact; }

signals:
    void sig_clicked();

private:
    int normalWidth() const;

    QVBoxLayout *m_pLayout = nullptr;
    QPushButton *m_pIconBtn = nullptr;
    QPushButton *m_pCaptionBtn = nullptr;
    bool m_bChinese = false;
    bool m_bCompact = false;
};
