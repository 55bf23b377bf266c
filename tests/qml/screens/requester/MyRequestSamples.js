.pragma library

// Request 7 of the signed-in driver at the stages the requester's view shows, and the service
// answering for it.

function response(id, name, status, extra) {
    return Object.assign({
        id: id, requestId: 7, status: status, createdAt: "2026-12-15T07:02:00Z",
        roadDistanceM: 2400, etaS: 420,
        helper: {id: id, displayName: name, rating: 4.8, helpedCount: 12,
                 vehicle: {make: "Lada", model: "Niva", color: "зелёный", plate: "В456ОР77"}}
    }, extra || {})
}

function request(state, extra) {
    return Object.assign({
        id: 7, state: state, wave: 1, point: {lat: 55.7522, lon: 37.6156}, pointIsExact: true,
        description: "Не заводится, щёлкает стартер",
        aiCard: {title: "Сел аккумулятор",
                 actionsNow: ["Включите аварийную сигнализацию", "Выставьте знак в 15 м позади машины"]},
        vehicle: {make: "Kia", model: "Rio", color: "белый", plate: "А123ВС77"},
        requesterName: "Ирина", rewardRub: 500, isMine: true, createdAt: "2026-12-15T07:00:00Z",
        publishedAt: "2026-12-15T07:01:00Z"
    }, extra || {})
}

function open() {
    return request("open", {
        expiresAt: "2099-12-15T08:01:00Z", extendAvailableAt: "2026-12-15T07:51:00Z",
        prosAvailableAt: "2026-12-15T07:16:00Z",
        responses: [response(101, "Пётр Смирнов", "pending", {comment: "Есть провода, буду через 7 минут"}),
                    response(102, "Анна", "pending", {helper: {id: 102, displayName: "Анна", helpedCount: 0,
                                                            isPro: true}})]
    })
}

function chosen(state, extra) {
    const chosenOne = response(101, "Пётр Смирнов", "chosen")
    return request(state, Object.assign({
        responses: [chosenOne], chosen: chosenOne, meetCode: "4821",
        contact: {displayName: "Пётр Смирнов", phone: "+7 900 123-45-67", telegram: "petr_helper",
                  vk: "12345", plate: "В456ОР77"},
        chatAvailable: true
    }, extra || {}))
}

// The helper's track as the fixtures' helper drove it, ending about 250 m from the request's point.
const nearTrack = [
    {lat: 55.7540, lon: 37.6080, at: "2026-12-15T07:05:00Z"},
    {lat: 55.7530, lon: 37.6120, at: "2026-12-15T07:06:00Z"}]

function serve(fixture, r, track) {
    fixture.signIn('{"id":1,"displayName":"Ирина"}')
    fixture.answer("GET", "/api/requests/7", 200, JSON.stringify(r))
    fixture.answer("GET", "/api/requests/7/ai", 200, JSON.stringify([
        {role: "assistant", content: "Похоже, сел аккумулятор. Включите аварийку.", at: "2026-12-15T07:00:10Z"},
        {role: "user", content: "Провода есть, но нет второй машины", at: "2026-12-15T07:00:30Z"},
        {role: "assistant", content: "Ждите помощника: у него будут провода.", at: "2026-12-15T07:00:40Z"}]))
    fixture.answer("GET", "/api/requests/7/track", 200, JSON.stringify(track === undefined ? nearTrack : track))
    fixture.answer("GET", "/api/requests/7/messages", 200, JSON.stringify([
        {id: 1, mine: false, kind: "quick", text: "Выехал", at: "2026-12-15T07:05:00Z"},
        {id: 2, mine: true, kind: "text", text: "Жду у шлагбаума, белая Kia", at: "2026-12-15T07:05:30Z"}]))
}
