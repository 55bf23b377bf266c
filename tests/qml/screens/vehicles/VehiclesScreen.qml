import QtQuick
import Velmora

// Three vehicles, the current one second: its card opens with the editor, the delete action and
// the equipment tiles.
QtObject {
    function setUp() {
        fixture.serveKnowledge()
        const rio = {"id": 2, "make": "Kia", "model": "Rio", "color": "красный", "plate": "Е789КХ799",
                     "current": true, "fuel": "petrol", "octane": 95, "gearbox": "auto",
                     "equipment": ["tow_rope", "jumper_cables", "first_aid_kit"]}
        fixture.signIn(JSON.stringify({
            "id": 1, "displayName": "Алексей", "consentGiven": true, "vehicle": rio,
            "readiness": ["tow", "jump_start"],
            "vehicles": [
                {"id": 1, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77"},
                rio,
                {"id": 3, "make": "Mitsubishi", "model": "Pajero Sport", "color": "мокрый асфальт",
                 "plate": "О456РК777"}
            ]
        }))
        fixture.afterLogin()
    }

    property Component screen: VehiclesScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
