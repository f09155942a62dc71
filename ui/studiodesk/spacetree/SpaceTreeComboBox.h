#pragma once

#include "studiodesk/TeamSpaceInfo.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class SpaceTreeComboBoxTestAccess;
class SpaceTreeWidget;

// The clickable line of the chooser: the chosen place and an arrow.
class SpaceTreeComboBoxHeader : public QWidget
{
    Q_OBJECT

public:
    explicit SpaceTreeComboBoxHeader(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setTextStyleSheet(const QString &styleSheet);
    void setArrowUp(bool up);

signals:
    void signalClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::SpaceTreeComboBoxTestAccess;

    QLabel *m_pTextLabel = nullptr;
    QLabel *m_pArrowLabel = nullptr;
    QString m_strText;
    bool m_bPressed = false;
    bool m_bArrowUp = false;
    QPoint m_pressPos;
};

// Where in a team's cloud space a video goes: a line showing the chosen
// space or folder that opens a pop-up tree of the spaces and their folders,
// to any depth. Every fill chooses the first space at once.
class SpaceTreeComboBox : public QWidget
{
    Q_OBJECT

public:
    explicit SpaceTreeComboBox(QWidget *parent = nullptr);

    void setSpaceTreeData(const QVector<TeamSpaceInfo> &spaces);
    // %1 in styleSheet becomes the header's object name.
    void setHeaderStyleSheet(const QString &styleSheet);
    void setHeaderTextStyleSheet(const QString &styleSheet);

signals:
    // resourceid is empty for a space row.
    void sigCurrentSelectSpaceIDChanged(QString spaceid, QString resourceid);

public slots:
    void slotHeaderClicked();
    void slotCurrentItemChanged(QString name, QString spaceid, QString resourceid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::SpaceTreeComboBoxTestAccess;

    void placePopup();

    SpaceTreeComboBoxHeader *m_pHeader = nullptr;
    SpaceTreeWidget *m_pPopup = nullptr;
    QString m_strCurrentSpaceId;
};
