/*
 * Upgrades a board file on disk. The source is read whole into memory, its header picks the
 * converter, and the converted bytes go to save(), which replaces the target. Since the conversion
 * works on the bytes in memory, source and target may be the same path.
 */
#include "EdbConverter.h"

#include "EdbV13Converter.h"
#include "EdbV15Converter.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/datatype/EdbVersionHeader.h"

#include "platform/RegularFile.h"

#include <QDataStream>
#include <QDebug>
#include <QSaveFile>

bool EdbConverter::versionUpgrade(const QString &source, const QString &target)
{
    QByteArray bytes;
    const RegularFile::Result read = RegularFile::read(source, VyoPainterBase::VyoDrawingDefaults::kMaxFileBytes, &bytes);
    if (read.status != RegularFile::Status::Read) {
        qWarning() << "Couldn't open file." << source << read.reason;
        return false;
    }
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    VyoPainterBase::EdbVersionHeader head;
    in >> head;
    // A file shorter than a header leaves the stream in an error state, so the status is tested
    // before the fields are used.
    const bool edb = in.status() == QDataStream::Ok && qstrncmp(head.tag.data(), "edb", 4) == 0;
    if (edb && (head.version == 30 || head.version == 20))
        return true;
    // Both converters get the whole file, header included, and parse it again from the start.
    // Without the magic the version number means nothing, so such a file goes to the JSON
    // converter.
    const QByteArray converted = edb && head.version == 15 ? EdbV15Converter::convert(bytes)
                                                           : EdbV13Converter::convert(bytes);
    return !converted.isEmpty() && save(target, converted);
}

bool EdbConverter::save(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Couldn't open save file." << path;
        return false;
    }
    // Qt 5's commit() drops an error from flushing its buffer, so the flush
    // is checked first.
    if (file.write(data) != data.size() || !file.flush()) {
        qWarning() << "Couldn't write save file." << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
