// Stores and reads back a signed-in user's three secrets through the
// process-wide secret store, the way the sign-in does, and prints what came
// back. Run by the tests on a private session bus.

#include "platform/SecretStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SecretStore *store = SecretStore::instance();
    int written = 0;
    for (const char *kind : {"access", "refresh", "secret"})
        written += store->write(QStringLiteral("account/1/1001/%1").arg(QLatin1String(kind)), QStringLiteral("value"))
            ? 1
            : 0;
    bool ok = false;
    const QString back = store->read(QStringLiteral("account/1/1001/refresh"), &ok);
    std::printf("backend %s\nwritten %d\nread %s %s\nunanswered %d\n", qPrintable(store->backendName()), written,
                ok ? "ok" : "failed", qPrintable(back), store->keyringUnanswered() ? 1 : 0);
    // A keyring that did not take the removal may still hold the item.
    const bool removed = store->remove(QStringLiteral("account/1/1001/refresh"));
    std::printf("removed %d\nafter removal %s\n", removed ? 1 : 0,
                qPrintable(store->read(QStringLiteral("account/1/1001/refresh"))));
    return 0;
}
