#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// One row of the script editor's list: the title with a "more" button and a
// one-line brief. It knows its script only by id; the editor decides.
class PrompterItem : public QWidget
{
    Q_OBJECT

public:
    explicit PrompterItem(QWidget *parent = nullptr);

    void setID(const QString &id) { m_strID = id; }
    QString getID() const { return m_strID; }
    // Empty shows "untitled script"; others are elided within 126 px.
    void setTitle(const QString &title);
    // Shows the first line only, elided within 152 px.
    void setBrief(const QString &brief);
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void setMoreBtnVisible(bool visible);

signals:
    void sig_selectItemByID(QString strID);
    void sig_deleteItemByID(QString strID);

public slots:
    void slot_moreBtnClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pMoreBtn = nullptr;
    QLabel *m_pBriefLabel = nullptr;
    bool m_bSelected = false;
    bool m_bHover = false;
    QString m_strID;
};
