import QtQuick
import Velmora

// A conversation whose latest assistant line offers to create a request.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/chat", 200, '[{"id": 1, "role": "assistant", "content": "Здравствуйте! Расскажите, что случилось с машиной.", "at": "2026-12-15T07:00:00Z"}, {"id": 2, "role": "user", "content": "Не заводится, стартер щёлкает", "at": "2026-12-15T07:01:00Z"}, {"id": 3, "role": "assistant", "content": "Похоже, сел аккумулятор. Включите аварийку и не крутите стартер дольше 10 секунд.\\nМогу создать заявку, чтобы позвать помощников рядом.", "at": "2026-12-15T07:01:05Z", "actions": [{"kind": "create", "label": "Создать заявку", "failureCode": "dead_battery"}, {"kind": "safety", "label": "Как обезопасить себя", "failureCode": "dead_battery"}]}]')
    }

    property Component screen: ChatScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
