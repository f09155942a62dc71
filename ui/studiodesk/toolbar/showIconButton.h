#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>

class QHBoxLayout;
class QLabel;

// A grey pill-shaped push button with a picture and a text side by side in
// two labels, so the picture can be any resource image of any size. The
// button's own text stays empty.
class showIconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit showIconButton(QWidget *parent = nullptr);
    ~showIconButton() override;

    void setIconPath(const QString &path);
    void setIconLabelSize(const QSize &size);
    void setText(const QString &text);

    QLabel *iconLabel() const { return m_pIconLabel; }

private:
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
};
