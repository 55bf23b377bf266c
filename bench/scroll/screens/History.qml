import QtQuick
import Velmora
import "../../../tests/qml/screens/account/ProfileData.js" as Data

// The profile of a user with 200 requests behind them; the profile lists the latest of them.
QtObject {
    function setUp() {
        const history = []
        for (let id = 200; id >= 1; --id) {
            const role = id % 2 === 0 ? "requester" : "helper"
            const state = ["done", "cancelled", "open"][id % 3]
            history.push({ role: role, request: Data.request(id, state, "Запрос " + id + ": пробито колесо") })
        }
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 200, JSON.stringify(history))
    }

    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
