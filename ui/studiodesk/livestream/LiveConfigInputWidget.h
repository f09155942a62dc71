#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// One labelled input row of the live channel form: a title, the field with
// a validator of its pattern and a message under it. A secret row (the
// stream key) starts masked and has an eye button to show it. Changing the
// text clears the message.
class LiveConfigInputWidget : public QWidget
{
    Q_OBJECT
public:
    // Addresses and keys stay far below this; a longer paste is cut.
    static constexpr int MaxLength = 1024;

    LiveConfigInputWidget(const QString &title, const QString &placeholder, const QString &pattern,
                          QWidget *parent = nullptr, bool password = false);

    QString text();
    void setText(const QString &text);
    void setErrorText(const QString &text);
    QString errorText() const;
    QLineEdit *lineEdit() const;

private:
    QString m_strValue;
    QLineEdit *m_pLineEdit = nullptr;
    QPushButton *m_pEyeBtn = nullptr;
    QLabel *m_pErrorLabel = nullptr;
};
