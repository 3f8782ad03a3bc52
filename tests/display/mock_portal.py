#!/usr/bin/python3
"""A stand-in for the desktop's screenshot portal on a private session bus,
for the display tests and the desktop-source benchmark.

Usage: mock_portal.py MODE FOLDER [WIDTH HEIGHT]
MODE says how it answers Screenshot:
  picture    writes a WIDTH x HEIGHT PNG into FOLDER and answers 0 with its URI
  cancelled  answers 1
  other      answers 2
  silent     returns the request handle and never answers
It owns org.freedesktop.portal.Desktop, answers on the request path the
caller can predict from its name and handle_token, appends one line per call
to FOLDER/calls.txt ("token interactive") and writes FOLDER/ready once the
name is owned. The picture's pixel (x, y) is
  ((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255),
so a test can check any crop of it.
"""
import io
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
from PIL import Image

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"


def picture_pixel(x, y):
    return ((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        self.remove_from_connection()


class Screenshot(dbus.service.Object):
    def __init__(self, bus, mode, folder, size):
        super().__init__(bus, PATH)
        self.bus, self.mode, self.folder, self.size = bus, mode, folder, size
        self.count = 0
        # Drawn before it owns the name: the benchmark measures the game's
        # side, not the drawing.
        self.png = self.draw() if mode == "picture" else None

    def draw(self):
        w, h = self.size
        img = Image.new("RGB", (w, h))
        img.putdata([picture_pixel(x, y) for y in range(h) for x in range(w)])
        buffer = io.BytesIO()
        img.save(buffer, format="PNG")
        return buffer.getvalue()

    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Screenshot(self, parent_window, options, sender=None):
        self.count += 1
        token = str(options.get("handle_token", "t%d" % self.count))
        with open(os.path.join(self.folder, "calls.txt"), "a") as calls:
            calls.write("%s %s\n" % (token, bool(options.get("interactive", False))))
        handle = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)
        request = Request(self.bus, handle)
        if self.mode != "silent":
            GLib.idle_add(self.answer, request)
        return dbus.ObjectPath(handle)

    def answer(self, request):
        if self.mode == "picture":
            path = os.path.join(self.folder, "Screenshot-%d.png" % self.count)
            with open(path, "wb") as f:
                f.write(self.png)
            request.Response(dbus.UInt32(0), {"uri": dbus.String("file://" + path, variant_level=1)})
        else:
            request.Response(dbus.UInt32(1 if self.mode == "cancelled" else 2),
                             dbus.Dictionary({}, signature="sv"))
        return False

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.UInt32(1, variant_level=1)


def main():
    mode, folder = sys.argv[1], sys.argv[2]
    size = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (64, 48)
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Screenshot(bus, mode, folder, size)
    name = dbus.service.BusName(PORTAL, bus, do_not_queue=True)
    open(os.path.join(folder, "ready"), "w").close()
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main()
