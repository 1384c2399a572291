"""Accepts and rejects every tracked change of Word files in LibreOffice, through its UNO
interface, and prints the paragraphs left each way as JSON; files without changes are read as
they are.

    lo_changes.py <profile dir> <deadline seconds> <file>...

LibreOffice runs headless with its own profile and pipe, so runs side by side never share one;
each wait has the deadline, and the office is ended however the run ends.
"""
import json
import os
import signal
import subprocess
import sys
import time
import uuid

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


def prop(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


def connect(pipe, office, deadline):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except NoConnectException:
            if office.poll() is not None:
                raise SystemExit(f"LibreOffice ended with {office.returncode} before it answered")
            if time.monotonic() > deadline:
                raise SystemExit("LibreOffice did not answer in time")
            time.sleep(0.2)


def paragraphs(document):
    out = []
    enumeration = document.Text.createEnumeration()
    while enumeration.hasMoreElements():
        element = enumeration.nextElement()
        if element.supportsService("com.sun.star.text.Paragraph"):
            out.append(element.getString())
        elif element.supportsService("com.sun.star.text.TextTable"):
            out.append("[table] " + " | ".join(element.getCellByName(name).getString() for name in element.getCellNames()))
    return out


def read(desktop, dispatcher, path, command):
    url = uno.systemPathToFileUrl(os.path.abspath(path))
    document = desktop.loadComponentFromURL(url, "_blank", 0, (prop("Hidden", True), prop("ReadOnly", False)))
    try:
        if command:
            frame = document.getCurrentController().getFrame()
            dispatcher.executeDispatch(frame, command, "", 0, ())
        return paragraphs(document)
    finally:
        document.close(True)


def main():
    profile, seconds, files = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    deadline = time.monotonic() + seconds
    pipe = f"qv{uuid.uuid4().hex}"
    office = subprocess.Popen(
        [
            "soffice", f"-env:UserInstallation={uno.systemPathToFileUrl(os.path.abspath(profile))}",
            "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
            f"--accept=pipe,name={pipe};urp;StarOffice.ComponentContext",
        ],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        # Its own process group, so the office and everything it started end together.
        start_new_session=True,
    )
    try:
        context = connect(pipe, office, deadline)
        manager = context.ServiceManager
        desktop = manager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        dispatcher = manager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
        result = {}
        for path in files:
            result[path] = {
                "asIs": read(desktop, dispatcher, path, None),
                "accept": read(desktop, dispatcher, path, ".uno:AcceptAllTrackedChanges"),
                "reject": read(desktop, dispatcher, path, ".uno:RejectAllTrackedChanges"),
            }
        print(json.dumps(result))
        try:
            desktop.terminate()
        except Exception:  # the bridge goes down with the office
            pass
        office.wait(timeout=max(1.0, deadline - time.monotonic()))
    finally:
        if office.poll() is None:
            os.killpg(office.pid, signal.SIGKILL)
            office.wait()


if __name__ == "__main__":
    main()
