#pragma once

#include "vyocommonlib/vyocommonlib_global.h"
#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QPixmap>
#include <QString>

// A BaseMoveDialog whose background is a nine-patch image stretched to the
// dialog, or a white rounded rectangle (radius: the top border) without one.
class VYOCOMMONLIB_EXPORT BaseMoveDialogWithBackImage : public BaseMoveDialog
{
    Q_OBJECT

public:
    BaseMoveDialogWithBackImage(const QString &imagePath, int border, bool canMove = true, bool dialogWindow = false,
                                QWidget *parent = nullptr);
    BaseMoveDialogWithBackImage(const QString &imagePath, int left, int top, int right, int bottom,
                                bool canMove = true, bool dialogWindow = false, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_imagePath;
    const int m_topBorder;
    const int m_leftBorder;
    const int m_rightBorder;
    const int m_bottomBorder;
    QPixmap m_background;
};
