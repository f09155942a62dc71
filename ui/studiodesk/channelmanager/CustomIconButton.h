#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>

class QLabel;

// A push button whose face is an icon of a fixed size and a white caption,
// centred together.
class CustomIconButton : public QPushButton
{
    Q_OBJECT

public:
    CustomIconButton(const QString &iconPath, const QSize &iconSize, const QString &caption,
                     QWidget *parent = nullptr);

    // "%1" in the template becomes the button's object name.
    void setButtonStyleSheet(const QString &styleTemplate);

private:
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pCaptionLabel = nullptr;
    QString m_strIconPath;
    QSize m_iconSize;
    QString m_strCaption;
};
