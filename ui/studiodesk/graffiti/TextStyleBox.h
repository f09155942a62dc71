#pragma once

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QColor>
#include <QVector>

class CustomShadowCombox;
class QButtonGroup;

// The text pop-up of the drawing tool bar: the pixel size (a combo box) and
// the colour of the next text item. It keeps the choice and announces a
// change; the tool bar reads it and hands it to the board. It hides when it
// loses activation, unless its size list is open, and when a click elsewhere
// closed the list outside the box.
class TextStyleBox : public BaseMoveDialog
{
    Q_OBJECT

public:
    static const QVector<QColor> textColors;
    static const QVector<int> textSizes;
    // The colour letters, in colour-position order.
    static const QString ColorKeys;

    explicit TextStyleBox(QWidget *parent = nullptr);

    QColor getSelectedColor() const;
    int getSelectedSize() const;
    // Closes the size list when it is open, then hides the box.
    void hideBox();
    // An Alt hot key the tool bar forwards: the twelve colour letters pick a
    // colour and emit colorChanged once; anything else is ignored.
    void applyHotKey(int key);


signals:
    void colorChanged();
    void sizeChanged();

public slots:
    void onColorButtonClicked(int id);
    void onSizeChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildSizeRow();
    QWidget *buildColorGrid();
    void hideWhenCursorOutside();

    QWidget *m_pSizeRow = nullptr;
    CustomShadowCombox *m_pSizeCombox = nullptr;
    QWidget *m_pColorGrid = nullptr;
    QButtonGroup *m_pColorGroup = nullptr;
    QString m_strImageDir;
    int m_iColorPosition = 4;
    int m_iSizePosition = 2;
};
