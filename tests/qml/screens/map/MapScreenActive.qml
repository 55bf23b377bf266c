import QtQuick
import Velmora

// The home map while the user's own request has a helper on the way: its card over the map.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/map/nearby", 200, '{"helpers":[],"helpersCount":0,"requests":[],"waitingCount":0}')
        fixture.boot()
        fixture.setActive(JSON.stringify({
            id: 9, state: "chosen", wave: 1, point: { lat: 55.7522, lon: 37.6156 }, pointIsExact: true,
            description: "Пробито колесо", aiCard: { title: "Пробито колесо", equipmentNeeded: [] },
            vehicle: { make: "Kia", model: "Rio", color: "белый", plate: "А123ВС77" },
            requesterName: "Ирина", isMine: true, createdAt: "2026-12-15T07:55:00Z"
        }))
    }

    property Component screen: MapScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
