#pragma once

#include <QPushButton>
#include <QString>

class QLabel;

// One row of the resolution picker: a resolution and frame-rate text such as
// "1080p*30FPS" and a check mark when it is the chosen one. A click on the
// chosen row says nothing.
class ResolutionItemBtn : public QPushButton
{
    Q_OBJECT

public:
    ResolutionItemBtn(int index, const QString &text, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    QString itemText() const { return m_strText; }

signals:
    void sig_clicked(QString strText);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bSelected = false;
    int m_iIndex = -1;
    QString m_strText;
    QLabel *m_pTextLabel = nullptr;
    QLabel *m_pCheckLabel = nullptr;
};
