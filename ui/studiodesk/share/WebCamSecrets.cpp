/*
 * Swaps secret values for markers on the way to the file and back again on the way in. protect
 * stores a value and returns the marker text; unprotect recognises the marker and reads the value
 * back. Both record what they handled in m_known, which lets protect skip unchanged values and
 * tells forget which entries to remove.
 */
#include "WebCamSecrets.h"

#include "studiodesk/CaptureSourceRecords.h"
#include "platform/SecretStore.h"

#include <QDebug>
#include <QUrl>

namespace {

// No address or account text begins with it.
const QString kSecretMarker = QStringLiteral("@secret-store:");

const char *fieldName(WebCamSecrets::Field field)
{
    switch (field) {
    case WebCamSecrets::Field::Account:
        return "account";
    case WebCamSecrets::Field::Password:
        return "password";
    case WebCamSecrets::Field::Url:
        return "url";
    }
    return "";
}

// What the file may show of a value: an address without user and password.
QString publicPart(WebCamSecrets::Field field, const QString &value)
{
    return field == WebCamSecrets::Field::Url ? CaptureSourceRecords::storableCameraAddress(value) : QString();
}

// Accounts and passwords need protection whenever they are not empty. An address needs it when it
// has user info, or when its storable form differs from it in any way.
bool needsProtection(WebCamSecrets::Field field, const QString &value)
{
    if (value.isEmpty())
        return false;
    if (field != WebCamSecrets::Field::Url)
        return true;
    return !QUrl(value).userInfo().isEmpty() || publicPart(field, value) != value;
}

} // namespace

WebCamSecrets::WebCamSecrets(SecretStore *store, QString userKey, QString scope, QString owner)
    : m_store(store)
    , m_strUserKey(std::move(userKey))
    , m_strScope(std::move(scope))
    , m_strOwner(std::move(owner))
{
}

// For scope "webcam", user "u1" and id "7" the address goes under "webcam/u1/7/url". The arguments
// are filled in one pass, so a "%1" inside an id stays as it is.
QString WebCamSecrets::key(const QString &id, Field field) const
{
    return QStringLiteral("%1/%2/%3/%4").arg(m_strScope, m_strUserKey, id, QLatin1String(fieldName(field)));
}

QString WebCamSecrets::protect(const QString &id, Field field, const QString &value)
{
    if (!needsProtection(field, value))
        return value;
    const QString entry = key(id, field);
    const QString marker = kSecretMarker + publicPart(field, value);
    if (m_known.value(entry) == value && m_known.contains(entry))
        return marker;
    // Secrets kept in memory only would be gone after this run.
    if (!m_store || m_store->keyringUnanswered() || !m_store->write(entry, value)) {
        qWarning().noquote() << m_strScope << "secret not kept, written empty:" << m_strOwner
                             << QStringLiteral("\"%1\"").arg(id) << "field" << fieldName(field);
        // No marker is returned, so the next load takes this text as a plain value.
        return publicPart(field, value);
    }
    m_known.insert(entry, value);
    return marker;
}

QString WebCamSecrets::unprotect(const QString &id, Field field, const QString &stored)
{
    if (!stored.startsWith(kSecretMarker))
        return stored;
    const QString fallback = publicPart(field, stored.mid(kSecretMarker.size()));
    const QString entry = key(id, field);
    bool ok = false;
    const QString value = m_store ? m_store->read(entry, &ok) : QString();
    // An empty result counts as a failure, since protect does not store empty values.
    if (!ok || value.isEmpty()) {
        qInfo().noquote() << m_strScope << "secret could not be read:" << m_strOwner << QStringLiteral("\"%1\"").arg(id)
                          << "field" << fieldName(field);
        return fallback;
    }
    m_known.insert(entry, value);
    return value;
}

// Removes just the entries this run has read or written, as recorded in m_known.
void WebCamSecrets::forget(const QString &id)
{
    for (Field field : {Field::Account, Field::Password, Field::Url}) {
        const QString entry = key(id, field);
        if (!m_known.contains(entry))
            continue;
        m_known.remove(entry);
        if (m_store)
            m_store->remove(entry);
    }
}
