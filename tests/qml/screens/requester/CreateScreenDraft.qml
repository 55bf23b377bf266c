import QtQuick
import Velmora

// The draft phase: the assistant's card with its questions, the reward and the photos.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/knowledge", 200, '{"hash": "k", "failures": [{"code": "dead_battery", "title": "Сел аккумулятор"}, {"code": "flat_tire", "title": "Спустило колесо"}], "equipment": [{"code": "jumper_cables", "title": "Провода для прикуривания"}, {"code": "booster", "title": "Пусковое устройство"}], "readiness": [], "checklists": [], "rewards": [], "waveParams": {"city": {"waves": [], "speedKmh": 40.0}, "rural": {"waves": [], "speedKmh": 60.0}}}')
        fixture.signIn('{"id": 1, "displayName": "Алексей", "consentGiven": true, "vehicle": {"id": 11, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77", "current": true}, "vehicles": [{"id": 11, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77", "current": true}, {"id": 12, "make": "Kia", "model": "Rio", "color": "красный", "plate": "Е789КХ799"}]}')
        fixture.afterLogin()
        fixture.setActive('{"id": 5, "state": "draft", "wave": 0, "point": {"lat": 55.7522, "lon": 37.6156}, "pointIsExact": true, "description": "Не заводится, стартер щёлкает, фары еле горят", "aiCard": {"failureCode": "dead_battery", "confidence": "low", "equipmentNeeded": ["jumper_cables"], "equipmentAlt": ["booster"], "urgency": "medium", "questions": ["Фары горят ярко или тускло?", "Есть ли у вас провода для прикуривания?"], "actionsNow": ["Включите аварийку", "Выключите фары и печку", "Не крутите стартер дольше 10 секунд"], "moderation": "ok", "title": "Сел аккумулятор", "aiLevel": 1}, "vehicle": {"make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77"}, "requesterName": "Алексей", "createdAt": "2026-12-15T07:00:00Z", "isMine": true}')
    }

    property Component screen: CreateScreen {
        nav: fixture.nav
        savedState: ({})
        fromChat: false
    }
}
