#pragma once

#include <QLabel>

// A label that shortens its text with a trailing ellipsis to a maximum width
// and takes exactly the width it shows; a shortened text keeps the whole
// text as its tool tip.
class showEllipsisLable : public QLabel
{
    Q_OBJECT

public:
    explicit showEllipsisLable(QWidget *parent = nullptr);

    void setMaxWidth(int maxWidth);
    void setEllipsisText(const QString &text);

private:
    int m_iMaxWidth = 0;
};
