/*
 * Declares a row widget that carries its text, a QVariant payload and a position number, with
 * separate selected and hovered flags. CustomShadowCombox picks one of the four constructors for
 * each way of adding a row, then hands the row to its popup. A click is reported by number through
 * signalClickItem, so the number must be assigned before it can identify the row.
 */
#pragma once

#include <QPoint>
#include <QVariant>
#include <QWidget>

class QLabel;

// One row of a CustomShadowCombox list: the elided text and a check mark on
// the selected row. Internal to the library.
class CustomComboxItem : public QWidget
{
    Q_OBJECT

public:
    CustomComboxItem(const QString &text, QWidget *parent = nullptr);
    CustomComboxItem(bool smallStyle, const QString &text, QWidget *parent = nullptr);
    CustomComboxItem(bool smallStyle, const QString &text, int rowHeight, int fontSize, int checkSize,
                     QWidget *parent = nullptr);
    CustomComboxItem(const QString &text, int fontSize, QWidget *parent = nullptr);

    // Only stores the number; the row itself does not change.
    void setIndex(int index) { m_iIndex = index; }
    void setSelected(bool selected);
    void setHovered(bool hovered);
    QString text() const { return m_strText; }
    void setData(const QVariant &data) { m_data = data; }
    QVariant data() const { return m_data; }

signals:
    void signalClickItem(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void applyLook();
    void elideText();

    QLabel *m_pCheckLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QPoint m_pressPos;
    QPoint m_releasePos;
    bool m_bSmallStyle = false;
    QString m_strText;
    QVariant m_data;
    // Stays -1 until setIndex() gives the row a position.
    int m_iIndex = -1;
    bool m_bSelected = false;
    bool m_bHovered = false;
    int m_iRowHeight = 48;
    int m_iFontSize = 16;
    int m_iCheckSize = 20;
};
