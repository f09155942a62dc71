#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The name chip under a source tile: the kind's icon, the name elided in the
// middle, and an operation bar of up to two of the pages, settings and delete
// buttons that the tile shows while the pointer is over it.
class ContentItemTagWidget : public QWidget
{
    Q_OBJECT

public:
    ContentItemTagWidget(const int &sourceType, const int &fileType, const QString &name, const QString &ext,
                         QWidget *parent);
    ~ContentItemTagWidget() override;

    // Silent: emits nothing.
    void setPagesButtonChecked(bool checked);
    void setOperationWidgetVisible(bool visible);
    QString getIconStyle() const;
    void updateNameText();
    // The name with its extension, as the tile shows it.
    void setName(const QString &name);

    // The icon key of a source kind, else of its file kind; empty for none.
    static QString iconKey(int sourceType, int fileType);

signals:
    void signalShowPages(bool bExpand);
    void signalDeleteSource();
    void signalShowSettings();
    void signalTagClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void initOperationWidget();
    QPushButton *addOperationButton(const QString &name, const QString &style);

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QWidget *m_pOperationWidget = nullptr;
    QPushButton *m_pPagesButton = nullptr;
    QPushButton *m_pSettingsButton = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    int m_iSourceType = 0;
    int m_iFileType = 0;
    QString m_strName;
    QString m_strIconFolder;
    QFont m_nameFont;
    bool m_bPressed = false;
    QPoint m_ptPress;
};
