#!/usr/bin/env python3
"""scripts/check-layers over a small tree of three modules, with one include planted at a time."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

TABLE = """# Architecture

## Modules

| target | folder | holds | may use |
|---|---|---|---|
| `t_model` | `src/model` | records | QtCore |
| `t_geo` | `src/geo` | places | model |
| `t_ui` | `src/ui` + `qml/` | screens | geo, model (its enumerations only), QtQuick |
| `t_run` | `run/` + `qml/run` | the entry | ui |

### The features of `ui`

| feature | C++ | QML | may use |
|---|---|---|---|
| `ride` | `src/ui/screens/ride` | `qml/screens/ride` | map |
| `map` | `src/ui/screens/map` | `qml/screens/map` | none |
| `shop` | `src/ui/screens/shop` | `qml/screens/shop` | none |

## Wire model
| `t_other` | `src/other` | outside the table | model |
"""


def check(files, folders=("model", "geo", "ui")):
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        (root / "docs").mkdir()
        (root / "docs" / "architecture.md").write_text(TABLE)
        for folder in folders:
            (root / "src" / folder).mkdir(parents=True)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayers(unittest.TestCase):
    def test_includes(self):
        cases = [
            # (file, its text, passes)
            ("src/geo/Place.h", '#include "model/Record.h"\n', True),
            ("src/geo/Place.h", '#include "geo/Other.h"\n', True),
            ("src/ui/Screen.cpp", '#include "model/Enums.h"\n#include "geo/Place.h"\n', True),
            ("src/geo/Place.cpp", '#include <QString>\n#include "Place.h"\n#include "third/x.h"\n', True),
            ("run/main.cpp", '#include "ui/Screen.h"\n', True),
            ("src/model/Record.h", '#include "geo/Place.h"\n', False),
            ("src/geo/Place.cpp", '// why\n#include "model/A.h"\n  #  include "ui/Screen.h"\n', False),
            ("src/ui/Screen.h", '#include "run/main.h"\n#include "geo/x/Deep.h"\n', True),
            ("run/main.cpp", '#include "geo/Place.h"\n', False),
            ("src/model/Record.cpp", '#include <ui/Screen.h>\n', False),
            ("src/model/Record.cpp", '#include "src/ui/Screen.h"\n', False),
            ("src/geo/Place.cpp", '#include <model/Record.h>\n', True),
            # ".." reaches what the build cannot judge: out of its module it is refused, allowed or not.
            ("src/model/Record.cpp", '#include "../ui/Screen.h"\n', False),
            ("src/model/Record.cpp", '#include <../ui/Screen.h>\n', False),
            ("src/ui/Screen.cpp", '#include "../geo/Place.h"\n', False),
            ("src/ui/screens/Screen.cpp", '#include "../../model/Enums.h"\n', False),
            ("run/main.cpp", '#include "../src/ui/Screen.h"\n', False),
            ("src/ui/screens/Screen.cpp", '#include "../Theme.h"\n#include "./Row.h"\n', True),
        ]
        for name, text, passes in cases:
            with self.subTest(name=name, text=text):
                status, errors = check({name: text})
                self.assertEqual(status == 0, passes, errors)
                if not passes:
                    self.assertIn(name, errors)

    def test_names_the_line_of_the_wrong_include(self):
        status, errors = check({"src/geo/Place.cpp": '#include "model/A.h"\n\n#include "ui/Screen.h"\n'})
        self.assertEqual(status, 1)
        self.assertIn("src/geo/Place.cpp:3: includes ui/Screen.h", errors)

    def test_links(self):
        cases = [
            # (the module's CMakeLists.txt, passes)
            ("velmora_library(velmora_geo SOURCES Place.cpp DEPS velmora_model Qt6::Core)\n", True),
            ("velmora_library(velmora_geo\n  SOURCES Place.cpp\n  PRIVATE_DEPS velmora_ui)\n", False),
            ("add_library(velmora_geo_x x.cpp)\ntarget_link_libraries(velmora_geo_x PRIVATE velmora_ui)\n", False),
            ("velmora_module_headers(headers ui)\n", False),
            ("velmora_module_headers(headers model)\nadd_dependencies(velmora_geo velmora_ui)\n", True),
        ]
        for text, passes in cases:
            with self.subTest(text=text):
                status, errors = check({"src/geo/CMakeLists.txt": text})
                self.assertEqual(status == 0, passes, errors)
                if not passes:
                    self.assertIn("src/geo/CMakeLists.txt", errors)

    def test_features(self):
        types = {
            "qml/screens/map/MapView.qml": "Item {}\n",
            "src/ui/screens/ride/RideModel.h": "class RideModel : public QObject {\n    QML_ELEMENT\n};\n",
        }
        cases = [
            # (file, its text, passes)
            ("src/ui/screens/ride/Ride.cpp", '#include "ui/screens/map/Map.h"\n', True),
            ("src/ui/screens/ride/Ride.cpp", '#include "ui/components/Card.h"\n#include "Row.h"\n', True),
            ("src/ui/screens/map/Map.cpp", '#include "ui/screens/ride/Ride.h"\n', False),
            ("src/ui/screens/shop/Shop.cpp", '#include <ui/screens/map/Map.h>\n', False),
            ("src/ui/screens/shop/Shop.cpp", '#include "../ride/Ride.h"\n', False),
            ("src/ui/components/Card.cpp", '#include "ui/screens/map/Map.h"\n', False),
            ("qml/screens/ride/Ride.qml", "Item { MapView {} }\n", True),
            ("qml/screens/shop/Shop.qml", "Item { MapView {} }\n", False),
            ("qml/components/Card.qml", "Item { RideModel { id: ride } }\n", False),
            ("qml/screens/shop/Shop.qml", 'Item {\n    // a MapView once\n    name: "MapView"\n}\n', True),
            # The entry's own QML folder is nested in ui's and is not a part of ui.
            ("qml/run/Main.qml", "Item { MapView {} }\n", True),
        ]
        for name, text, passes in cases:
            with self.subTest(name=name, text=text):
                status, errors = check({**types, name: text})
                self.assertEqual(status == 0, passes, errors)
                if not passes:
                    self.assertIn(name, errors)

    def test_a_folder_without_a_row_fails(self):
        status, errors = check({}, folders=("model", "geo", "ui", "other"))
        self.assertEqual(status, 1)
        self.assertIn("src/other", errors)


if __name__ == "__main__":
    unittest.main()
