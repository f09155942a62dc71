#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// One clickable row of a list: its text cut with an ellipsis to the row's
// width, and an optional small button at the right end shown only while the
// pointer is over the row. Both clicks report the key text the owner gave.
class DynamicTextWidget : public QWidget
{
    Q_OBJECT

public:
    DynamicTextWidget(QString text, QString iconPath, QWidget *parent, bool withoutButton);

    void setData(const QString &data);
    QString data() const;

signals:
    void signalWidgetClicked(QString data);
    void signalButtonClicked(QString data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void elideText();
    bool filterRowEvent(QEvent *event);

    const QString m_strText;
    const QString m_strIconPath;
    const bool m_bWithoutButton;
    QLabel *m_pLabel = nullptr;
    QPushButton *m_pButton = nullptr;
    QFont m_font;
    QPoint m_pressPos;
    bool m_bPressed = false;
    QString m_strData;
};
