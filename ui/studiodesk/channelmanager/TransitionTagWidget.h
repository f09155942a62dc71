#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The file tag under a transfer card: the kind's flag, the file name elided
// in the middle and a delete button.
class TransitionTagWidget : public QWidget
{
    Q_OBJECT

public:
    TransitionTagWidget(int fileType, const QString &name, const QString &ext, QWidget *parent = nullptr);

    void setDeleteVisible(bool visible);
    QString getIconStyle() const;
    // The flag picture's name of a file kind; empty for a kind without one.
    static QString flagName(int fileType);
    QString shownName() const;

signals:
    void signalDeleteTransitionNode();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QWidget *m_pDeleteArea = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    int m_iWidth = 156;
    int m_iHeight = 22;
    int m_iFileType;
    QString m_strText;
    QString m_strIconFolder = QStringLiteral(":/res/resources/newui/channel");
    QFont m_nameFont;
};
