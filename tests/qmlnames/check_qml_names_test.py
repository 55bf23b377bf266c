#!/usr/bin/env python3
"""scripts/check-qml-names over one small QML file at a time."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-qml-names"


def check(lines):
    """The check's message over one file a line, each file named by the line's place in `lines`."""
    with tempfile.TemporaryDirectory() as temp:
        (pathlib.Path(temp) / "screens").mkdir()
        for number, line in enumerate(lines):
            (pathlib.Path(temp) / "screens" / f"Probe{number}.qml").write_text(f"import QtQuick\nItem {{\n    {line}\n}}\n")
        done = subprocess.run([sys.executable, str(CHECK), temp], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckQmlNames(unittest.TestCase):
    def test_lines(self):
        cases = [
            # (a line of QML, passes)
            ('busy: root.model.waiting.includes(MyRequestScreenModel.Extend)', True),
            ('busy: card.modelData.choosing', True),
            ('visible: root.model.summary !== ""', True),
            ('text: Strings.get("my.choose")', True),
            ('visible: root.phase === RequestPhase.Open', True),
            ('// was: waiting.includes("extend")', True),
            ('/* state === "open" */ visible: true', True),
            ('busy: root.model.waiting.includes("extend")', False),
            ("busy: root.model.pending.includes('review')", False),
            ('busy: section.model.waiting.includes("choose_" + card.modelData.id)', False),
            ('busy: tiles.waiting.indexOf("jack") >= 0', False),
            ('visible: root.model.state === "open"', False),
            ('visible: "chosen" == root.model.state', False),
            ('enabled: sent !== "helped"', False),
            ('case "not_helped": return 1', False),
        ]
        code, said = check([line for line, _ in cases])
        self.assertEqual(code, 1, said)
        for number, (line, passes) in enumerate(cases):
            with self.subTest(line=line):
                self.assertEqual(f"Probe{number}.qml:3:" not in said, passes, said)

if __name__ == "__main__":
    unittest.main()
