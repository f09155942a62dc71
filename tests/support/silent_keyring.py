#!/usr/bin/python3
"""Owns the Secret Service's bus name on the session bus and never answers a
call to it, like a keyring that does not answer at all; runs the given command
meanwhile and leaves with its exit code, or, without one, waits until it is
ended."""

import signal
import subprocess
import sys

import dbus

bus = dbus.SessionBus()
if bus.request_name("org.freedesktop.secrets") != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
    sys.exit("the secret service name is taken")
# No main loop runs: calls to the name stay queued and unanswered.
if len(sys.argv) < 2:
    signal.pause()
sys.exit(subprocess.run(sys.argv[1:]).returncode)
