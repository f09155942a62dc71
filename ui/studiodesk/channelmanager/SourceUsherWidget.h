#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class UsherItemWidget;

// The guide an empty channel shows in its source strip: "Add source" over a
// scrolling row of five cards, each a way to add a first source. The strip
// answers the signals like the matching entries of its add-content window.
class SourceUsherWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SourceUsherWidget(QWidget *parent);

    const QList<UsherItemWidget *> &cards() const { return m_cards; }

signals:
    void signalAddLocalFile();
    void signalAddScreenShare();
    void signalAddAirPlay();
    void signalAddCamera(QPoint gPos);
    void signalAddCloudFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void initContent();
    void initOptions();

    const QString m_strResourceFolder = QStringLiteral(":/surface/resources/surface/usher");
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QWidget *m_pOptionWidget = nullptr;
    QList<UsherItemWidget *> m_cards;
};
