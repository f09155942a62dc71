#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QDataStream;

// One row of the expansion screen list: the name shown, the screen's id, its
// kind, whether it has new content (a red dot) and the widget that shows it
// (watched, not owned). Rows are shared through std::shared_ptr. The stream
// form holds the name, the id, the kind (qint32) and the flag, in that order;
// the widget is never written.
class VYOBASICWIDGETS_EXPORT ListData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY sigFileIdChanged)
    Q_PROPERTY(QString showName READ showName WRITE setShowName NOTIFY sigShowNameChanged)
    Q_PROPERTY(Type type READ type WRITE setType)
    Q_PROPERTY(bool dataEnable READ dataEnable WRITE setDataEnable NOTIFY sigDataEnableChanged)
    Q_PROPERTY(QWidget *widget READ ownerWidget WRITE setOwnerWidget NOTIFY sigOwnerWidgetChanged)

public:
    enum Type : int {
        PPT = 0,
        EXCEL = 1,
        WORD = 2,
        PDF = 3,
        SpliteLine = 4,
        EXPANSION_BOARD = 5,
        MAIN_BOARD = 6,
    };
    Q_ENUM(Type)

    // The fileId of the main board row.
    static const QString s_mainBoard;

    // A new row is a PPT row until told otherwise.
    explicit ListData(QObject *parent = nullptr);
    ListData(const QString &showName, const QString &fileId, Type type, QWidget *ownerWidget,
             QObject *parent = nullptr);

    QString fileId() const { return m_fileId; }
    void setFileId(const QString &fileId);
    const QString &showName() const { return m_showName; }
    void setShowName(const QString &showName);
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    bool dataEnable() const { return m_dataEnable; }
    void setDataEnable(bool enable);
    QWidget *ownerWidget() const { return m_ownerWidget.data(); }
    void setOwnerWidget(QWidget *widget);

    static QByteArray serialize(const std::shared_ptr<ListData> &row);
    // A new row without an owner widget, or an empty pointer when the stream
    // is short, damaged or names a kind outside the enumeration.
    static std::shared_ptr<ListData> deserialize(QDataStream &in);
    // One text line: prefix, name, id, kind and flag, into the row dump file.
    void writeToFile(const QString &prefix) const;
    // The file writeToFile writes, in the user's application data folder.
    static QString dumpFilePath();

signals:
    void sigFileIdChanged();
    void sigShowNameChanged();
    void sigDataEnableChanged();
    void sigOwnerWidgetChanged();

private:
    QString m_showName;
    QString m_fileId;
    Type m_type = PPT;
    bool m_dataEnable = false;
    QPointer<QWidget> m_ownerWidget;
};

VYOBASICWIDGETS_EXPORT QDataStream &operator<<(QDataStream &out, const std::shared_ptr<ListData> &row);
// Leaves the row unchanged when the stream does not hold a whole valid row;
// an empty pointer is refused.
VYOBASICWIDGETS_EXPORT QDataStream &operator>>(QDataStream &in, const std::shared_ptr<ListData> &row);
