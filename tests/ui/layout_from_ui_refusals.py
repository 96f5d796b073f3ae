#!/usr/bin/env python3
"""The layout generator refuses a form it cannot describe exactly, rather than writing a layout
that differs from the Qt window: layout_from_ui_refusals.py GENERATOR FORM.ui

Each case changes Unit1.ui in one way and requires the generator to fail with a message naming
the fault; the unchanged file must be accepted."""
import os
import re
import subprocess
import sys
import tempfile

generator, form = sys.argv[1:]
source = open(form, encoding="utf-8").read()


def without_property(name):
    return re.sub(r'  <property name="%s"[^>]*>\n   <number>\d+</number>\n  </property>\n' % name,
                  "", source, count=1)


# (what is wrong, the changed form, a text the message must hold)
cases = [
    ("a box left out of the tab order",
     source.replace("  <tabstop>EdMath</tabstop>\n", ""), "EdMath"),
    ("a label naming no box",
     source.replace("<cstring>EdCT</cstring>", "<cstring>Nothing</cstring>"), "Label3"),
    ("a control the Win32 layer does not have",
     source.replace('<widget class="TButton" name="Button1">',
                    '<widget class="QCheckBox" name="Button1">'), "QCheckBox"),
    ("no outer width", without_property("Width"), "Width"),
    ("a combo box showing another item than the first",
     source.replace("<number>0</number>\n   </property>\n   <item>",
                    "<number>3</number>\n   </property>\n   <item>", 1), "item 3"),
]

failures = 0
with tempfile.TemporaryDirectory() as work:
    def run(text):
        path = os.path.join(work, "Unit1.ui")
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return subprocess.run([sys.executable, generator, path, os.path.join(work, "layout.h"),
                               os.path.join(work, "members.h")], capture_output=True, text=True)

    accepted = run(source)
    print(f"{'ok  ' if accepted.returncode == 0 else 'FAIL'} the form as it is is accepted")
    failures += accepted.returncode != 0
    for what, text, named in cases:
        if text == source:
            print(f"FAIL {what}: the change did not apply to the form")
            failures += 1
            continue
        result = run(text)
        refused = result.returncode != 0 and named in result.stderr
        print(f"{'ok  ' if refused else 'FAIL'} {what}: {result.stderr.strip() or 'accepted'}")
        failures += not refused
sys.exit(1 if failures else 0)
