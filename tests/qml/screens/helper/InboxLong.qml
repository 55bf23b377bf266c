import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// An inbox of 100 dispatched requests, each with its own title, distance and equipment.
QtObject {
    function setUp() {
        const equipment = ["jumper_cables", "booster", "tow_rope", "jack"]
        const items = []
        for (let id = 1; id <= 100; ++id) {
            items.push({
                request: Requests.request(id % 3 === 0 ? "chosen" : "open", {
                    id: id,
                    aiCard: {
                        title: "Запрос " + id + ": сел аккумулятор",
                        urgency: id % 2 === 0 ? "high" : "medium",
                        equipmentNeeded: equipment.slice(0, 1 + id % equipment.length)
                    },
                    roadDistanceM: 400 + 37 * id,
                    myResponse: id % 5 === 0 ? Requests.response("pending") : null
                }),
                wave: 1
            })
        }
        Requests.serve(fixture, Requests.request("open"))
        fixture.answer("GET", "/api/inbox", 200, JSON.stringify(items))
    }

    property Component screen: InboxScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
