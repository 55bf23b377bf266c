import QtQuick
import Velmora

// Thirty lines of the assistant chat of 2 000 colour emoji each, every one a picture of its own: the
// chat opens with what a screen's list draws of them, the newest lines' first.
QtObject {
    function emoji(count, from) {
        let text = ""
        for (let i = 0; i < count; ++i)
            text += String.fromCodePoint(0x1F300 + (from + i) % 0x350)
        return text
    }

    function setUp() {
        const lines = []
        for (let id = 1; id <= 30; ++id)
            lines.push({id: id, role: id % 2 ? "assistant" : "user", content: emoji(2000, 7 * id),
                        at: "2026-12-15T07:00:00Z"})
        fixture.answer("GET", "/api/chat", 200, JSON.stringify(lines))
    }

    property Component screen: ChatScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
