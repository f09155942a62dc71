#pragma once

#include <QPushButton>

class QLabel;

// The cloud drive's reload button: an icon and a text that light up under
// the pointer (built with labels), or a plain button drawn by its style.
class VyoReloadButton : public QPushButton
{
    Q_OBJECT

public:
    explicit VyoReloadButton(bool withLabels, QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    QString labelText() const;
    void setIconVisible(bool visible);
    void setTextVisible(bool visible);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showLook(bool hovered);

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
};
