#include "MirrorTestKeys.h"

#include "TempHome.h"

#include <QDateTime>
#include <QFile>

const QByteArray &MirrorTestKeys::cipherKeys()
{
    static const QByteArray keys =
        "664b767a376473796c5663357563365a,5965783446794749724759705455685a,7a43617136706d6c774b51374f674a70,"
        "636743534f7031574949665274357a61,4666545156314b4a5532764d54795358,4764427a464258373559594e4c63456d,"
        "7a5478487137534a71554578466e4a64,6c4572514f6567323458324a57436d65,4e62614c6c623563324c384e544a7a30,"
        "7972507a6c49346c4b75725574684642,455a347a73744b733452544e6c447037,74674d6547736c684f73316553386866,"
        "4138714a565066494471775251584e69,64757a5566427a42386a314d53797675,756c4174634857644a6b705962424c68,"
        "484d736e5444486f6d624335464c4b50";
    return keys;
}

QString MirrorTestKeys::writeServices(const TempHome &home, const QString &relativePath,
                                      const QByteArray &mirroringSection)
{
    static int generation = 0;
    const QString path = home.writeFile(relativePath, "[mirroring]\n" + mirroringSection + "\n");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    if (!file.setFileTime(QDateTime::currentDateTime().addSecs(++generation), QFileDevice::FileModificationTime))
        return QString();
    return path;
}
