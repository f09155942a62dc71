#pragma once

#include <QPoint>
#include <QWidget>

class CommonWebProxy;
class QLabel;
class QMovie;
class QStackedWidget;
class QVBoxLayout;

// The newcomer task list: asks the web service for the user's tasks and
// shows at most five rows. While loading it shows an animation, after a
// failure a picture with a clickable "refresh".
class TaskWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page { ListPage = 0, FailurePage = 1, LoadingPage = 2 };

    explicit TaskWidget(QWidget *parent);
    ~TaskWidget() override;

    int currentPage() const;

signals:
    void signalNoTaskForUsers();
    void signalOpenUrl(QString url);
    void signalClose();

public slots:
    void slotRefreshTaskInfo();
    void slotUpdateTaskInfo(const QByteArray &resData);
    void slotRequestTaskInfoFailed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildFailurePage();
    QWidget *buildLoadingPage();

    QWidget *m_pHeaderWidget = nullptr;
    QStackedWidget *m_pStack = nullptr;
    QVBoxLayout *m_pListLayout = nullptr;
    QLabel *m_pRefreshLabel = nullptr;
    QMovie *m_pLoadingMovie = nullptr;
    CommonWebProxy *m_pWebProxy = nullptr;
    bool m_bPressed = false;
    QPoint m_pressPos;
};
