// Build tool: enciphers the slide player scripts for the program's resources.
//   rc4crypt <key file> <output> <input>...
// The key file holds the key as hex digits; the inputs are joined in order.
#include "Rc4.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool readFile(const QString &path, QByteArray *content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rc4crypt: cannot read %s\n", qPrintable(path));
        return false;
    }
    *content = file.readAll();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: rc4crypt <key file> <output> <input>...\n");
        return 2;
    }
    QByteArray hexKey;
    if (!readFile(args.at(1), &hexKey))
        return 1;
    const QByteArray key = QByteArray::fromHex(hexKey.trimmed());
    if (key.isEmpty()) {
        std::fprintf(stderr, "rc4crypt: no key in %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QByteArray plain;
    for (int i = 3; i < args.size(); ++i) {
        QByteArray chunk;
        if (!readFile(args.at(i), &chunk))
            return 1;
        plain += chunk + '\n';
    }
    Rc4 cipher;
    cipher.setKey(key);
    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly) || output.write(cipher.crypt(plain)) < 0 || !output.commit()) {
        std::fprintf(stderr, "rc4crypt: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
