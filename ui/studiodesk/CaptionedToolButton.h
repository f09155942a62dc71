#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

// A 50 by 50 picture button with a caption under it, as the middle buttons of
// the main tool bar show them: (56 for a Chinese interface, else 110) by 82,
// or the picture alone in the compact form of a full-screen tool bar. A click
// on either button is sig_clicked.
class CaptionedToolButton : public QWidget
{
    Q_OBJECT

public:
    // Takes the picture button as its child.
    CaptionedToolButton(QPushButton *picture, const QString &caption, QWidget *parent);

    bool isCompact() const { return m_bCompact; }

signals:
    void sig_clicked();

protected:
    void setCompact(bool compact);
    QPushButton *pictureButton() const { return m_pPictureBtn; }
    QPushButton *captionButton() const { return m_pCaptionBtn; }

private:
    int normalWidth() const;

    QVBoxLayout *m_pLayout = nullptr;
    QPushButton *m_pPictureBtn = nullptr;
    QPushButton *m_pCaptionBtn = nullptr;
    bool m_bChinese = false;
    bool m_bCompact = false;
};
