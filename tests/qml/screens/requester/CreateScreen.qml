import QtQuick
import Velmora

// Describing: two vehicles to choose from, the description taken from the assistant chat.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/knowledge", 200, '{"hash": "k", "failures": [{"code": "dead_battery", "title": "Сел аккумулятор"}, {"code": "flat_tire", "title": "Спустило колесо"}], "equipment": [{"code": "jumper_cables", "title": "Провода для прикуривания"}, {"code": "booster", "title": "Пусковое устройство"}], "readiness": [], "checklists": [], "rewards": [], "waveParams": {"city": {"waves": [], "speedKmh": 40.0}, "rural": {"waves": [], "speedKmh": 60.0}}}')
        fixture.signIn('{"id": 1, "displayName": "Алексей", "consentGiven": true, "vehicle": {"id": 11, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77", "current": true}, "vehicles": [{"id": 11, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77", "current": true}, {"id": 12, "make": "Kia", "model": "Rio", "color": "красный", "plate": "Е789КХ799"}]}')
        fixture.afterLogin()
        fixture.answer("GET", "/api/chat", 200, '[{"id": 1, "role": "assistant", "content": "Здравствуйте! Расскажите, что случилось с машиной.", "at": "2026-12-15T07:00:00Z"}, {"id": 2, "role": "user", "content": "Не заводится, стартер щёлкает", "at": "2026-12-15T07:01:00Z"}, {"id": 3, "role": "assistant", "content": "Похоже, сел аккумулятор. Включите аварийку и не крутите стартер дольше 10 секунд.\\nМогу создать заявку, чтобы позвать помощников рядом.", "at": "2026-12-15T07:01:05Z", "actions": [{"kind": "create", "label": "Создать заявку", "failureCode": "dead_battery"}, {"kind": "safety", "label": "Как обезопасить себя", "failureCode": "dead_battery"}]}]')
    }

    property Component screen: CreateScreen {
        nav: fixture.nav
        savedState: ({})
        fromChat: true
    }
}
