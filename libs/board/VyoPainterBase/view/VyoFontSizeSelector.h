#pragma once

#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class VyoFontItem;

// The pop-up list of font sizes the board's item menus open at their size
// entry: one row a size, dark or light. A click on a row reports its size
// and hides the list. A child of the board view. GUI thread.
class VyoFontSizeSelector : public QWidget
{
    Q_OBJECT

public:
    VyoFontSizeSelector(QWidget *parent, bool dark);
    ~VyoFontSizeSelector() override;

    // The sizes the board's item menus list; 64 only where the board adds
    // it.
    static QVector<int> menuSizes(bool withLargest);
    // Replaces every row.
    void setSizes(QVector<int> sizes);
    // Checks the size's row (36 counts as 48) and unchecks the others.
    void setCurrentSize(int size);
    bool isDark() const { return m_dark; }

signals:
    void clickValue(int value);

protected:
    // Installed on itself by a menu, keeps presses on its margins off the
    // board below.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void deleteRows();

    bool m_dark;
    QMap<int, QPointer<VyoFontItem>> m_rows;
};
