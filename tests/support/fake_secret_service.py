#!/usr/bin/python3
"""A small desktop keyring on the session bus: the parts of the Secret
Service (org.freedesktop.secrets) that libsecret uses to store, look up and
delete a password, with plain-text sessions and secrets kept in memory. Runs
the command after "--" meanwhile and leaves with its exit code; without one it
serves until it is ended.

  --ready    the default keyring exists from the start
  --prompt   it does not: making it shows a prompt ("Choose password for new
             keyring") that waits until the test answers it
  --failing  every question about secrets answers with an error

The test answers on org.ocuvi.FakeKeyring at /org/ocuvi/FakeKeyring:
WaitingPrompts() -> u, AnswerPrompts(b dismissed) -> u, ItemCount() -> u,
PromptsShown() -> u (every prompt shown so far)."""

import os
import subprocess
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.secrets"
SERVICE_PATH = "/org/freedesktop/secrets"
DEFAULT_ALIAS_PATH = SERVICE_PATH + "/aliases/default"
COLLECTION_PATH = SERVICE_PATH + "/collection/login"
SERVICE_IFACE = "org.freedesktop.Secret.Service"
COLLECTION_IFACE = "org.freedesktop.Secret.Collection"
ITEM_IFACE = "org.freedesktop.Secret.Item"
PROMPT_IFACE = "org.freedesktop.Secret.Prompt"
PROPS_IFACE = "org.freedesktop.DBus.Properties"
NO_OBJECT = "/"


class SecretError(dbus.DBusException):
    def __init__(self, name, message):
        super().__init__(message, name=name)


def no_such_object():
    return SecretError("org.freedesktop.Secret.Error.NoSuchObject", "no such object")


class Properties(dbus.service.Object):
    """An object whose D-Bus properties are a dict per interface."""

    def properties(self, interface):
        return {}

    @dbus.service.method(PROPS_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = self.properties(interface)
        if name not in values:
            raise SecretError("org.freedesktop.DBus.Error.UnknownProperty", name)
        return values[name]

    @dbus.service.method(PROPS_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.properties(interface), signature="sv")

    @dbus.service.method(PROPS_IFACE, in_signature="ssv", out_signature="")
    def Set(self, interface, name, value):
        pass


class Item(Properties):
    def __init__(self, keyring, path, label, attributes, secret, content_type):
        super().__init__(keyring.bus, path)
        self.keyring = keyring
        self.path = path
        self.label = label
        self.attributes = dict(attributes)
        self.secret = bytes(secret)
        self.content_type = content_type

    def properties(self, interface):
        if interface != ITEM_IFACE:
            return {}
        return {
            "Locked": dbus.Boolean(False),
            "Attributes": dbus.Dictionary(self.attributes, signature="ss"),
            "Label": dbus.String(self.label),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    def secret_struct(self, session):
        return dbus.Struct((dbus.ObjectPath(session), dbus.ByteArray(b""), dbus.ByteArray(self.secret),
                            dbus.String(self.content_type)), signature="oayays")

    @dbus.service.method(ITEM_IFACE, in_signature="", out_signature="o")
    def Delete(self):
        self.keyring.delete(self)
        return dbus.ObjectPath(NO_OBJECT)

    @dbus.service.method(ITEM_IFACE, in_signature="o", out_signature="(oayays)")
    def GetSecret(self, session):
        return self.secret_struct(session)


class Collection(Properties):
    """The default keyring; also answers at its alias path."""

    def __init__(self, keyring, path):
        super().__init__(keyring.bus, path)
        self.keyring = keyring

    def properties(self, interface):
        if interface != COLLECTION_IFACE:
            return {}
        if not self.keyring.collection_made:
            raise no_such_object()
        return {
            "Items": dbus.Array([dbus.ObjectPath(i.path) for i in self.keyring.items], signature="o"),
            "Label": dbus.String("Default keyring"),
            "Locked": dbus.Boolean(False),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    @dbus.service.method(COLLECTION_IFACE, in_signature="a{sv}(oayays)b", out_signature="oo")
    def CreateItem(self, properties, secret, replace):
        if not self.keyring.collection_made:
            raise no_such_object()
        item = self.keyring.store(properties, secret, replace)
        return dbus.ObjectPath(item.path), dbus.ObjectPath(NO_OBJECT)

    @dbus.service.method(COLLECTION_IFACE, in_signature="a{ss}", out_signature="ao")
    def SearchItems(self, attributes):
        return dbus.Array([dbus.ObjectPath(i.path) for i in self.keyring.search(attributes)], signature="o")

    @dbus.service.method(COLLECTION_IFACE, in_signature="", out_signature="o")
    def Delete(self):
        return dbus.ObjectPath(NO_OBJECT)


class Prompt(dbus.service.Object):
    def __init__(self, keyring, path):
        super().__init__(keyring.bus, path)
        self.keyring = keyring
        self.path = path
        self.shown = False

    @dbus.service.method(PROMPT_IFACE, in_signature="s", out_signature="")
    def Prompt(self, window_id):
        self.shown = True
        self.keyring.prompts_shown += 1

    @dbus.service.method(PROMPT_IFACE, in_signature="", out_signature="")
    def Dismiss(self):
        self.answer(True)

    def answer(self, dismissed):
        if not dismissed:
            self.keyring.collection_made = True
        result = dbus.ObjectPath(NO_OBJECT if dismissed else COLLECTION_PATH)
        self.Completed(dbus.Boolean(dismissed), result)
        self.keyring.prompts.remove(self)
        self.remove_from_connection()

    @dbus.service.signal(PROMPT_IFACE, signature="bv")
    def Completed(self, dismissed, result):
        pass


class Service(Properties):
    def __init__(self, keyring):
        super().__init__(keyring.bus, SERVICE_PATH)
        self.keyring = keyring
        self.sessions = 0

    def properties(self, interface):
        if interface != SERVICE_IFACE:
            return {}
        made = [dbus.ObjectPath(COLLECTION_PATH)] if self.keyring.collection_made else []
        return {"Collections": dbus.Array(made, signature="o")}

    @dbus.service.method(SERVICE_IFACE, in_signature="sv", out_signature="vo")
    def OpenSession(self, algorithm, parameters):
        if self.keyring.failing:
            raise SecretError("org.freedesktop.DBus.Error.Failed", "the keyring failed")
        if algorithm != "plain":
            raise SecretError("org.freedesktop.DBus.Error.NotSupported", "only plain sessions")
        self.sessions += 1
        return dbus.String("", variant_level=1), dbus.ObjectPath(SERVICE_PATH + "/session/%d" % self.sessions)

    @dbus.service.method(SERVICE_IFACE, in_signature="a{sv}s", out_signature="oo")
    def CreateCollection(self, properties, alias):
        if self.keyring.collection_made:
            return dbus.ObjectPath(COLLECTION_PATH), dbus.ObjectPath(NO_OBJECT)
        prompt = self.keyring.new_prompt()
        return dbus.ObjectPath(NO_OBJECT), dbus.ObjectPath(prompt.path)

    @dbus.service.method(SERVICE_IFACE, in_signature="a{ss}", out_signature="aoao")
    def SearchItems(self, attributes):
        found = [dbus.ObjectPath(i.path) for i in self.keyring.search(attributes)]
        return dbus.Array(found, signature="o"), dbus.Array([], signature="o")

    @dbus.service.method(SERVICE_IFACE, in_signature="ao", out_signature="aoo")
    def Unlock(self, objects):
        return dbus.Array(objects, signature="o"), dbus.ObjectPath(NO_OBJECT)

    @dbus.service.method(SERVICE_IFACE, in_signature="ao", out_signature="aoo")
    def Lock(self, objects):
        return dbus.Array([], signature="o"), dbus.ObjectPath(NO_OBJECT)

    @dbus.service.method(SERVICE_IFACE, in_signature="aoo", out_signature="a{o(oayays)}")
    def GetSecrets(self, items, session):
        secrets = {}
        for item in self.keyring.items:
            if item.path in items:
                secrets[dbus.ObjectPath(item.path)] = item.secret_struct(session)
        return dbus.Dictionary(secrets, signature="o(oayays)")

    @dbus.service.method(SERVICE_IFACE, in_signature="s", out_signature="o")
    def ReadAlias(self, name):
        made = name == "default" and self.keyring.collection_made
        return dbus.ObjectPath(COLLECTION_PATH if made else NO_OBJECT)

    @dbus.service.method(SERVICE_IFACE, in_signature="so", out_signature="")
    def SetAlias(self, name, collection):
        pass


class Control(dbus.service.Object):
    def __init__(self, keyring):
        super().__init__(keyring.bus, "/org/ocuvi/FakeKeyring")
        self.keyring = keyring

    @dbus.service.method("org.ocuvi.FakeKeyring", in_signature="", out_signature="u")
    def WaitingPrompts(self):
        return dbus.UInt32(sum(1 for p in self.keyring.prompts if p.shown))

    @dbus.service.method("org.ocuvi.FakeKeyring", in_signature="b", out_signature="u")
    def AnswerPrompts(self, dismissed):
        waiting = [p for p in self.keyring.prompts if p.shown]
        for prompt in waiting:
            prompt.answer(bool(dismissed))
        return dbus.UInt32(len(waiting))

    @dbus.service.method("org.ocuvi.FakeKeyring", in_signature="", out_signature="u")
    def ItemCount(self):
        return dbus.UInt32(len(self.keyring.items))

    @dbus.service.method("org.ocuvi.FakeKeyring", in_signature="", out_signature="u")
    def PromptsShown(self):
        return dbus.UInt32(self.keyring.prompts_shown)


class Keyring:
    def __init__(self, bus, collection_made, failing):
        self.bus = bus
        self.collection_made = collection_made
        self.failing = failing
        self.prompts_shown = 0
        self.items = []
        self.prompts = []
        self.serial = 0
        self.objects = [Service(self), Collection(self, COLLECTION_PATH), Collection(self, DEFAULT_ALIAS_PATH),
                        Control(self)]

    def next_path(self, kind):
        self.serial += 1
        return "%s/%s/%d" % (SERVICE_PATH, kind, self.serial)

    def new_prompt(self):
        prompt = Prompt(self, self.next_path("prompt"))
        self.prompts.append(prompt)
        return prompt

    def search(self, attributes):
        return [i for i in self.items if all(i.attributes.get(k) == v for k, v in attributes.items())]

    def store(self, properties, secret, replace):
        attributes = dict(properties.get(ITEM_IFACE + ".Attributes", {}))
        label = str(properties.get(ITEM_IFACE + ".Label", ""))
        same = [i for i in self.items if i.attributes == attributes]
        if replace and same:
            item = same[0]
            item.secret = bytes(secret[2])
            item.content_type = str(secret[3])
            return item
        item = Item(self, self.next_path("collection/login/item"), label, attributes, secret[2], str(secret[3]))
        self.items.append(item)
        return item

    def delete(self, item):
        self.items.remove(item)
        item.remove_from_connection()


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("--ready", "--prompt", "--failing"):
        sys.exit("usage: fake_secret_service.py --ready|--prompt|--failing [-- command ...]")
    command = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    if bus.request_name(BUS_NAME) != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        sys.exit("the secret service name is taken")
    keyring = Keyring(bus, sys.argv[1] != "--prompt", sys.argv[1] == "--failing")
    loop = GLib.MainLoop()
    result = {"code": 0}
    if command:
        child = subprocess.Popen(command)

        def ended(pid, status):
            result["code"] = os.waitstatus_to_exitcode(status)
            loop.quit()

        GLib.child_watch_add(GLib.PRIORITY_DEFAULT, child.pid, ended)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del keyring
    sys.exit(result.get("code", 1))


if __name__ == "__main__":
    main()
