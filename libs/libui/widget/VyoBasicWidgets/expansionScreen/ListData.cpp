/*
 * Holds a list row, reports changes to it, and converts it to and from a binary stream. Both ways
 * of reading go through readRowFields, which fills a local RowFields first, so a row is created or
 * changed only after all four fields have been read and the kind checked. Both ways of writing go
 * through writeRow, whose field order must stay the same as the reading order. The setters for
 * name, id, flag and widget emit their signal only on a real change; the kind has no signal.
 */
#include "ListData.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QTextStream>

const QString ListData::s_mainBoard = QStringLiteral("mainBoard");

namespace {

// Staging area for one row, so that a failed read never touches a ListData.
struct RowFields
{
    QString showName;
    QString fileId;
    qint32 type = 0;
    bool dataEnable = false;
};

// Reads one row, checking the stream after every field; false leaves the
// fields partly filled and says why in the log.
bool readRowFields(QDataStream &in, RowFields *fields)
{
    in >> fields->showName;
    if (in.status() == QDataStream::Ok)
        in >> fields->fileId;
    if (in.status() == QDataStream::Ok)
        in >> fields->type;
    if (in.status() == QDataStream::Ok)
        in >> fields->dataEnable;
    if (in.status() != QDataStream::Ok) {
        qWarning() << "ListData: the stream holds no whole row, status" << in.status();
        return false;
    }
    // valueToKey returns null for a number that is no member of the enumeration, such as 7.
    if (!QMetaEnum::fromType<ListData::Type>().valueToKey(fields->type)) {
        qWarning() << "ListData: the stream names an unknown kind" << fields->type;
        // The bytes themselves were read without error, so the status is set by hand to let the
        // caller see the failure on the stream.
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

// The kind goes out as qint32 because readRowFields takes it back at that width.
void writeRow(QDataStream &out, const ListData &row)
{
    out << row.showName() << row.fileId() << qint32(row.type()) << row.dataEnable();
}

} // namespace

ListData::ListData(QObject *parent)
    : QObject(parent)
{
}

ListData::ListData(const QString &showName, const QString &fileId, Type type, QWidget *ownerWidget,
                   QObject *parent)
    : QObject(parent)
    , m_showName(showName)
    , m_fileId(fileId)
    , m_type(type)
    , m_ownerWidget(ownerWidget)
{
}

void ListData::setFileId(const QString &fileId)
{
    if (fileId == m_fileId)
        return;
    m_fileId = fileId;
    emit sigFileIdChanged();
}

void ListData::setShowName(const QString &showName)
{
    if (showName == m_showName)
        return;
    m_showName = showName;
    emit sigShowNameChanged();
}

void ListData::setDataEnable(bool enable)
{
    if (enable == m_dataEnable)
        return;
    m_dataEnable = enable;
    emit sigDataEnableChanged();
}

// The QPointer becomes null by itself when the widget is destroyed, and sigOwnerWidgetChanged is
// not emitted then.
void ListData::setOwnerWidget(QWidget *widget)
{
    if (widget == m_ownerWidget)
        return;
    m_ownerWidget = widget;
    emit sigOwnerWidgetChanged();
}

// An empty pointer gives an empty array, from which deserialize returns an empty pointer.
QByteArray ListData::serialize(const std::shared_ptr<ListData> &row)
{
    QByteArray bytes;
    if (!row)
        return bytes;
    qInfo() << "ListData::serialize" << row->showName() << row->fileId() << row->type() << row->dataEnable();
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeRow(out, *row);
    return bytes;
}

std::shared_ptr<ListData> ListData::deserialize(QDataStream &in)
{
    RowFields fields;
    if (!readRowFields(in, &fields))
        return nullptr;
    // The cast yields a declared kind because readRowFields has refused all others.
    auto row = std::make_shared<ListData>(fields.showName, fields.fileId, Type(fields.type), nullptr);
    row->setDataEnable(fields.dataEnable);
    return row;
}

QString ListData::dumpFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/expansionScreenRow.txt");
}

void ListData::writeToFile(const QString &prefix) const
{
    const QString path = dumpFilePath();
    // The application data folder need not exist yet, and opening the file would not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating means the file holds only the row written last.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream text(&file);
    text << prefix << m_showName << m_fileId << int(m_type) << int(m_dataEnable) << '\n';
}

// An empty pointer writes nothing, not even a marker, so the reader cannot tell that a row was
// left out.
QDataStream &operator<<(QDataStream &out, const std::shared_ptr<ListData> &row)
{
    if (row)
        writeRow(out, *row);
    return out;
}

QDataStream &operator>>(QDataStream &in, const std::shared_ptr<ListData> &row)
{
    if (!row) {
        qWarning() << "ListData: refused to read into an empty row";
        return in;
    }
    // The setters run only after a complete read, and listeners hear only of the fields that
    // differ.
    RowFields fields;
    if (!readRowFields(in, &fields))
        return in;
    row->setShowName(fields.showName);
    row->setFileId(fields.fileId);
    row->setType(ListData::Type(fields.type));
    row->setDataEnable(fields.dataEnable);
    return in;
}
