/*
 * Fills an empty corpus folder with one file per seed, looking only at the first argument that
 * isn't an option.
 */
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>

namespace FuzzTarget {

void writeSeedsIfEmpty(int argc, char **argv, const QList<QByteArray> &seeds)
{
    for (int index = 1; index < argc; ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        QDir corpus(argument);
        if (!corpus.exists() || !corpus.entryList(QDir::Files).isEmpty())
            return;
        for (int seed = 0; seed < seeds.size(); ++seed) {
            // Padded to three digits, so seed 7 becomes "seed-007" and names sort in seed order up
            // to 999.
            QFile file(corpus.filePath(QStringLiteral("seed-%1").arg(seed, 3, 10, QLatin1Char('0'))));
            if (file.open(QIODevice::WriteOnly))
                file.write(seeds.at(seed));
        }
        return;
    }
}

} // namespace FuzzTarget
