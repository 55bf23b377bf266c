import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// Three dispatched requests: urgent with more equipment than fits, one answered, and one untitled
// to which this helper is on the way, whose id lies past 2^53 (written into the text, since a
// script number cannot hold it).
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
            roadDistanceM: null,
            isChosenHelper: true,
            myResponse: Requests.response("chosen")
        })
        const items = [urgent, answered, untitled].map(r => ({ request: r, wave: 1 }))
        Requests.serve(fixture, urgent)
        fixture.answer("GET", "/api/inbox", 200, JSON.stringify(items).replace('"id":44,', '"id":9007199254740993,'))
    }

    property Component screen: InboxScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
