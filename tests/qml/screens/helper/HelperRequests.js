.pragma library

// Requests and the reference base as the service sends them, for the helper screens' fixtures.

const knowledge = {
    hash: "k1",
    failures: [],
    equipment: [
        { code: "jumper_cables", title: "Провода для прикуривания", group: "power", icon: "plug-connected" },
        { code: "booster", title: "Пусковое устройство", group: "power", icon: "battery-charging" },
        { code: "tow_rope", title: "Буксировочный трос", group: "tow", icon: "jump-rope" },
        { code: "jack", title: "Домкрат", group: "tire", icon: "car-lifter" }
    ],
    readiness: [],
    checklists: [],
    rewards: [],
    waveParams: {
        city: { waves: [{ radiusM: 3000 }], speedKmh: 30.0 },
        rural: { waves: [{ radiusM: 10000 }], speedKmh: 60.0 }
    }
}

const conversation = [
    { id: 1, mine: false, kind: "text", text: "Я у белой Весты", at: "2026-12-15T08:00:00Z" },
    { id: 2, mine: true, kind: "quick", text: "Буду через 10 минут", at: "2026-12-15T08:01:00Z" }
]

// A battery request near the helper; `changes` overrides its fields.
function request(state, changes) {
    const r = {
        id: 42,
        state: state,
        wave: 1,
        point: { lat: 55.7522, lon: 37.6156 },
        pointIsExact: true,
        description: "Сел аккумулятор у ТЦ, машина не заводится, щёлкает стартер. Стою на парковке.",
        aiCard: {
            title: "Сел аккумулятор",
            urgency: "high",
            equipmentNeeded: ["jumper_cables", "booster", "tow_rope", "jack"]
        },
        vehicle: { make: "Lada", model: "Vesta", color: "белый", plate: "А123ВС77", octane: 95 },
        requesterName: "Анна",
        rewardRub: 500,
        roadDistanceM: 3200,
        etaS: 480,
        unverified: state === "open",
        createdAt: "2026-12-15T07:55:00Z"
    }
    return Object.assign(r, changes || {})
}

function response(status) {
    return { id: 7, requestId: 42, helper: { id: 2, displayName: "Игорь" }, status: status, createdAt: "2026-12-15T07:58:00Z" }
}

// The request as its chosen helper sees it: the driver's contact and the conversation.
function chosen(state, changes) {
    return request(state, Object.assign({
        isChosenHelper: true,
        myResponse: response("chosen"),
        contact: { displayName: "Анна", phone: "+79001234567", telegram: "anna_driver" },
        chatAvailable: true
    }, changes || {}))
}

// A signed-in helper with the reference base loaded, and the service answering with `shown`.
function serve(fixture, shown) {
    fixture.answer("GET", "/api/knowledge", 200, JSON.stringify(knowledge))
    fixture.signIn('{"id":2,"displayName":"Игорь"}')
    fixture.afterLogin()
    fixture.answer("GET", "/api/requests/42/card", 200, JSON.stringify(shown))
    fixture.answer("GET", "/api/requests/42/messages", 200, JSON.stringify(conversation))
}
