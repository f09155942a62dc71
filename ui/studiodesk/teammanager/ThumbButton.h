#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QString>

class ThumbButtonTestAccess;

// The round picture button of the team rows and the user's status line: the
// picture cut to a circle at the screen's full pixel density, cut once per
// picture and pixel ratio, with the team flag in the lower right corner for
// a team. Nothing else is painted.
class ThumbButton : public QPushButton
{
    Q_OBJECT

public:
    ThumbButton(QSize size, QWidget *parent = nullptr);
    ThumbButton(const QPixmap &picture, QSize size, QWidget *parent = nullptr);

    void setThumbPixmap(const QPixmap &picture);
    void setShowTeamFlag(bool show);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ThumbButtonTestAccess;

    QPixmap m_processedPixmap;
    bool m_bShowTeamFlag = false;
    QPixmap m_sourcePixmap;
    double m_dProcessedRatio = 1.0;
    QString m_strFlagPicture;
    bool m_bSourceChanged = false;
};
