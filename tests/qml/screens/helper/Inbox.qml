import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// Three dispatched requests: urgent with more equipment than fits, one answered, one untitled.
QtObject {
    function setUp() {
        const urgent = Requests.request("open")
        const answered = Requests.request("open", {
            id: 43,
            aiCard: { title: "Пробито колесо, нет запаски", urgency: "medium", equipmentNeeded: ["jack"] },
            rewardRub: null,
            myResponse: Requests.response("pending")
        })
        const untitled = Requests.request("chosen", {
            id: 44,
            aiCard: { urgency: "high", equipmentNeeded: [] },
            roadDistanceM: null
        })
        const items = [urgent, answered, untitled].map(r => ({ request: r, wave: 1 }))
        Requests.serve(fixture, urgent)
        fixture.answer("GET", "/api/inbox", 200, JSON.stringify(items))
    }

    property Component screen: InboxScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
