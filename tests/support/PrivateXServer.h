#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// An X server of the test's own on a display it picks itself (Xvfb with the
// arguments given, say "-extension DAMAGE" to leave one out), ended with the
// object.
class PrivateXServer
{
public:
    explicit PrivateXServer(const QStringList &arguments);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // The display (":N") once the server is ready, empty when it never was.
    QString waitDisplay();

private:
    QProcess m_server;
};
