#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// An X server of the test's own on a display it picks itself (Xvfb with the
// arguments given, say "-extension DAMAGE" to leave one out), ended with the
// object. Screens::Two gives one display two screens side by side, 1920x1080
// and 1280x720 on its right: Xephyr with Xinerama on an Xvfb of its own, as
// Xvfb puts all its screens at the origin and shows no RandR monitor it is given.
class PrivateXServer
{
public:
    enum class Screens { One, Two };

    explicit PrivateXServer(const QStringList &arguments, Screens screens = Screens::One);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // The display (":N") once the server is ready, empty when it never was.
    QString waitDisplay();

private:
    static QString readDisplay(QProcess &server);

    QStringList m_arguments;
    Screens m_screens;
    QProcess m_host;
    QProcess m_server;
};
